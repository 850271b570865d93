#include "cleaners/browsers/chromium/ChromiumTasks.h"

#include "cleaners/browsers/chromium/ChromiumProfiles.h"
#include "cleaners/browsers/chromium/ChromiumWebDataStatements.h"
#include "cleaners/browsers/CookieStores.h"
#include "cleaners/browsers/SiteOriginNames.h"
#include "engine/platform/FileSystem.h"

#include <initializer_list>

namespace {

// The profiles in which the way to `relative` ("Network\Cookies") passes no folder link: what
// lies behind a link is outside the profile, as with the links met inside the cleared folders.
FolderList reachableWithin(const FolderList& profiles, const std::string& relative) {
    FolderList reachable;
    for (const std::string& profile : profiles)
        if (!passesFolderLink(profile, relative)) reachable.push_back(profile);
    return reachable;
}

// A database goes with its rollback journal: a journal left beside a new, empty database would be
// played back into it.
void removeDatabases(Cleaner& cleaner, std::initializer_list<const char*> names, const FolderList& profiles) {
    for (const char* name : names) {
        const FolderList reachable = reachableWithin(profiles, name);
        cleaner.removeFileInFolders(name, reachable);
        cleaner.removeFileInFolders(std::string(name) + "-journal", reachable);
    }
}

// Empties the named folder of each profile; a folder that is itself a link is left alone by the
// walk.
void clearFolders(Cleaner& cleaner, std::initializer_list<const char*> names, const FolderList& profiles) {
    for (const char* name : names)
        for (const std::string& profile : reachableWithin(profiles, name))
            cleaner.clearFolderTree(profile + "\\" + name, true);
}

// A file, neither a folder nor a link.
bool isPlainFile(const std::string& path) {
    const DWORD attributes = fileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

} // namespace

void clearChromiumHistory(Cleaner& cleaner, const ChromiumBrowser& browser) {
    const FolderList profiles = chromiumProfiles(cleaner, browser);
    // "History" holds the download list too. "Archived History" and the monthly full-text indexes
    // ("History Index 2011-05") were written by the versions up to about 2014; "Top Sites" (the
    // most visited pages) by all, "Shortcuts" and "Network Action Predictor" (what was typed in the
    // address bar and where it led) since 2012.
    removeDatabases(cleaner,
                    {"History", "Archived History", "Top Sites", "Shortcuts", "Network Action Predictor"},
                    profiles);
    cleaner.removeFileInFolders("Visited Links", profiles);
    // The last and current session and their tabs lay in the profile up to Chrome 99 (2022); later
    // versions keep them as "Session_..." and "Tabs_..." files in the Sessions folder.
    for (const char* name : {"Current Session", "Current Tabs", "Last Session", "Last Tabs"})
        cleaner.removeFileInFolders(name, profiles);
    clearFolders(cleaner, {"Sessions"}, profiles);
    for (const std::string& profile : profiles)
        cleaner.removeFilesByPrefix(profile, "History Index ", 1, true);
}

void clearChromiumCache(Cleaner& cleaner, const ChromiumBrowser& browser) {
    const FolderList profiles = chromiumProfiles(cleaner, browser, true);
    // "Thumbnails" and "History Provider Cache" were written by older versions; "Favicons" is a
    // database still written today.
    cleaner.removeFileInFolders("Thumbnails", profiles);
    cleaner.removeFileInFolders("History Provider Cache", profiles);
    removeDatabases(cleaner, {"Favicons"}, profiles);
    // "Cache" (with "Cache_Data" inside since 2021), the compiled-script "Code Cache" (since 2018),
    // the graphics shaders' "GPUCache" and the service workers' caches; "Local Storage" as always.
    clearFolders(cleaner,
                 {"Cache", "Code Cache", "GPUCache", "Service Worker\\CacheStorage",
                  "Service Worker\\ScriptCache", "Local Storage"},
                 profiles);
}

void clearChromiumCookies(Cleaner& cleaner, const ChromiumBrowser& browser) {
    const CookieKeepList* list = cleaner.cookiesToKeep();
    if (!list) return;
    const FolderList profiles = chromiumProfiles(cleaner, browser);
    // "Cookies" lay in the profile up to 2021 (Chrome 96), in its "Network" folder since. Its rows
    // are deleted, never rewritten: current versions bind the host into the encrypted value.
    const HostTable cookies = {"cookies", "host_key", StoredHost::Host};
    for (const char* name : {"Cookies", "Network\\Cookies"}) {
        for (const std::string& profile : reachableWithin(profiles, name)) {
            const std::string path = profile + "\\" + name;
            if (!isPlainFile(path)) continue;
            reportTableHosts(cleaner, *list, path, cookies, false);
            if (!list->empty()) deleteRowsNotKept(cleaner, *list, path, cookies);
        }
        if (list->empty()) removeDatabases(cleaner, {name}, profiles);
    }
    // Site data: each web origin's IndexedDB folders, its folder of the old "File System" layout
    // and its Web SQL databases (a folder, and its rows in "Databases.db"). The folders of the
    // current "File System" layout are numbered, the origin they belong to written only in its
    // LevelDB index: they stay. "Local Storage" goes with the cache (one database for every site).
    const HostTable databases = {"Databases", "origin", StoredHost::OriginIdentifier};
    for (const std::string& profile : profiles)
        for (const char* folder : {"IndexedDB", "File System", "databases"})
            removeOriginEntries(cleaner, *list, profile, folder, &hostOfChromiumOrigin);
    for (const std::string& profile : reachableWithin(profiles, "databases\\Databases.db")) {
        const std::string index = profile + "\\databases\\Databases.db";
        if (!isPlainFile(index)) continue;
        reportTableHosts(cleaner, *list, index, databases, true);
        deleteRowsNotKept(cleaner, *list, index, databases);
    }
}

void clearChromiumPasswords(Cleaner& cleaner, const ChromiumBrowser& browser) {
    const FolderList profiles = chromiumProfiles(cleaner, browser);
    // "Login Data" holds the passwords since about 2011, "Login Data For Account" those kept with
    // the signed-in account (since 2020): both hold nothing else.
    removeDatabases(cleaner, {"Login Data", "Login Data For Account"}, profiles);
    // "Web Data" held the passwords before and still holds the search engines beside the stored
    // secrets: only the secrets' tables are emptied (ChromiumWebDataStatements.h).
    for (const std::string& profile : reachableWithin(profiles, "Web Data")) {
        const std::string webData = profile + "\\Web Data";
        if (isPlainFile(webData)) cleaner.effects().scrubSqliteStore(webData, kChromiumWebDataStatements);
    }
}
