#include "cleaners/browsers/CookieStores.h"

#include "cleaners/browsers/CookieFiles.h"
#include "cleaners/browsers/SiteOriginNames.h"
#include "engine/platform/FileSystem.h"
#include "engine/preview/PreviewDatabases.h"
#include "engine/stores/SqliteHandles.h"
#include "framework/FileFind.h"

#include <sqlite3.h>

#include <map>

namespace {

// The row's host as the list compares it; nothing for a row that is no web origin's.
std::optional<std::string> rowHost(const std::string& value, StoredHost form) {
    switch (form) {
    case StoredHost::Host:
        return value;
    case StoredHost::OriginIdentifier:
        return hostOfChromiumOrigin(value);
    case StoredHost::ReversedOriginKey:
        return hostOfReversedOriginKey(value);
    }
    return std::nullopt;
}

} // namespace

void reportTableHosts(Cleaner& cleaner, const CookieKeepList& list, const std::string& path,
                      const HostTable& table, bool siteData) {
    // An in-memory copy read as the preview reads: no journal, log or shared-memory file is
    // written, not even in a clean.
    PreviewDatabases databases;
    std::vector<std::string> inUse;
    sqlite3* db = databases.copyOf(path, {}, inUse);
    if (!db) return;
    const std::string sql = std::string("SELECT ") + table.column + ", count(*) FROM " + table.table +
                            " GROUP BY " + table.column;
    SqliteStatement statement;
    std::map<std::string, std::uint64_t> counts;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, statement.put(), nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            const std::optional<std::string> host =
                rowHost(text ? reinterpret_cast<const char*>(text) : "", table.form);
            if (host) counts[*host] += static_cast<std::uint64_t>(sqlite3_column_int64(statement.get(), 1));
        }
    }
    for (const auto& [host, count] : counts)
        cleaner.effects().reportCookieHost(host, siteData ? 0 : count, siteData ? count : 0,
                                           list.keeps(host));
}

void deleteRowsNotKept(Cleaner& cleaner, const CookieKeepList& list, const std::string& path,
                       const HostTable& table) {
    cleaner.effects().scrubSqliteStore(
        path, {deleteRows(table.table, notKeptCondition(list, table.form, table.column))});
}

namespace {

// The Netscape cookie file as every cookie file format is read for the keep list.
CookieFileFilter netscapeCookieFile(std::string_view bytes, const CookieKeepList& list) {
    const NetscapeCookieFilter netscape = filterNetscapeCookies(bytes, list);
    CookieFileFilter file;
    file.readable = true;
    for (const auto& [host, count] : netscape.cookiesByHost) {
        const bool kept = list.keeps(host);
        file.hosts.push_back({host, count, kept});
        (kept ? file.kept : file.removed) += count;
    }
    file.filtered = netscape.text ? *netscape.text : std::string(bytes);
    return file;
}

} // namespace

void clearNetscapeCookieFiles(Cleaner& cleaner, const CookieKeepList& list, const FolderList& folders) {
    for (const std::string& folder : folders)
        if (!folder.empty() && cleaner.mayWalk(folder))
            clearCookieFile(cleaner, folder + "\\cookies.txt", list, netscapeCookieFile);
}

bool passesFolderLink(const std::string& base, const std::string& relative) {
    for (std::size_t slash = relative.find('\\'); slash != std::string::npos;
         slash = relative.find('\\', slash + 1))
        if (isLink(base + "\\" + relative.substr(0, slash))) return true;
    return false;
}

void removeOriginEntries(Cleaner& cleaner, const CookieKeepList& list, const std::string& base,
                         const std::string& relative, OriginReader hostOf) {
    if (passesFolderLink(base, relative)) return;
    const std::string folder = base + "\\" + relative;
    const DWORD attributes = fileAttributes(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    cleaner.removePickedEntries(
        folder,
        [&](const FileFindEntry& entry) {
            const std::optional<std::string> host = hostOf(entry.name);
            if (!host) return false;
            const bool kept = list.keeps(*host);
            cleaner.effects().reportCookieHost(*host, 0, 1, kept);
            return !kept;
        },
        true);
}
