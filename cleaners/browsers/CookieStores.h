// The cookies tasks' work on one store for the keep list (options/CookieKeepList.h). Each first
// reports the hosts the store holds, read without changing any file (as the preview reads), then
// removes what the list does not keep through the effects.
#pragma once

#include "cleaners/browsers/CookieKeepRules.h"
#include "engine/run/Cleaner.h"

#include <string>

// A table of a SQLite store and the column that names each row's host.
struct HostTable {
    const char* table;
    const char* column;
    StoredHost form;
};

// Reports the hosts of the table's rows, as cookies or as site data entries. A database that
// cannot be read (held by its program) reports none.
void reportTableHosts(Cleaner& cleaner, const CookieKeepList& list, const std::string& path,
                      const HostTable& table, bool siteData);
// Deletes the rows of hosts not kept (with secure delete, as every scrub).
void deleteRowsNotKept(Cleaner& cleaner, const CookieKeepList& list, const std::string& path,
                       const HostTable& table);

// The Netscape-format cookie file ("cookies.txt") in each folder the folder guard lets through: its
// hosts are reported; with an empty list the file goes whole, otherwise the lines of hosts not kept
// go and the file is replaced safely.
void clearNetscapeCookieFiles(Cleaner& cleaner, const CookieKeepList& list, const FolderList& folders);

// Whether the way from `base` to `relative` ("storage\default") passes a folder link before its
// last name: what lies behind it is outside the profile.
bool passesFolderLink(const std::string& base, const std::string& relative);

// The web origins' entries directly in the folder `relative` below `base` whose host the list
// does not keep go, each reported as a site data entry of its host; `hostOf` reads an entry's
// name (SiteOriginNames.h) and gives nothing for an entry that is no web origin's, which stays. A
// folder reached through a link is left alone.
using OriginReader = std::optional<std::string> (*)(std::string_view name);
void removeOriginEntries(Cleaner& cleaner, const CookieKeepList& list, const std::string& base,
                         const std::string& relative, OriginReader hostOf);
