#include "cleaners/browsers/CookieStores.h"

#include "cleaners/browsers/SiteOriginNames.h"
#include "engine/platform/FileSystem.h"
#include "engine/preview/PreviewDatabases.h"
#include "framework/File.h"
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
    sqlite3_stmt* statement = nullptr;
    std::map<std::string, std::uint64_t> counts;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            const std::optional<std::string> host =
                rowHost(text ? reinterpret_cast<const char*>(text) : "", table.form);
            if (host) counts[*host] += static_cast<std::uint64_t>(sqlite3_column_int64(statement, 1));
        }
    }
    sqlite3_finalize(statement);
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

void clearNetscapeCookieFile(Cleaner& cleaner, const CookieKeepList& list, const std::string& path) {
    const DWORD attributes = fileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    File file;
    std::string text;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT) && file.openRead(path) &&
        file.readWhole(text) == File::WholeRead::read) {
        for (const auto& [host, count] : filterNetscapeCookies(text, list).cookiesByHost)
            cleaner.effects().reportCookieHost(host, count, 0, list.keeps(host));
    }
    file.close();
    if (list.empty()) {
        cleaner.removeFile(path);
        return;
    }
    cleaner.effects().filterStore(path, "cookies", [&list](const std::string& bytes) {
        const NetscapeCookieFilter filtered = filterNetscapeCookies(bytes, list);
        std::optional<FilteredStore> store;
        if (!filtered.text) return store;
        store.emplace();
        store->bytes = *filtered.text;
        for (const auto& [host, count] : filtered.cookiesByHost)
            if (!list.keeps(host)) store->removed += count;
        return store;
    });
}

} // namespace

void clearNetscapeCookieFiles(Cleaner& cleaner, const CookieKeepList& list, const FolderList& folders) {
    for (const std::string& folder : folders)
        if (!folder.empty() && cleaner.mayWalk(folder))
            clearNetscapeCookieFile(cleaner, list, folder + "\\cookies.txt");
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
