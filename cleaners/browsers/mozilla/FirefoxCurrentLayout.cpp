// Which Firefox versions wrote what:
// - places.sqlite (3.0 and later) holds history and bookmarks; favicons.sqlite beside it (55 and
//   later) the icons of its pages. Both use write-ahead logging since 4.
// - formhistory.sqlite (3.0 and later), cookies.sqlite (3.0 and later).
// - The last session: sessionstore.js (2 to 55, with sessionstore.bak from 3.5 to 32),
//   sessionstore.jsonlz4 (56 and later) and the folder sessionstore-backups (33 and later).
// - Saved logins: signons.sqlite (3.5 to 31), logins.json (32 and later) with logins-backup.json
//   (recent versions). They are encrypted with a key in key3.db (up to 57) or key4.db (58 and
//   later); that file also holds the primary password and the private keys of the user's
//   certificates (cert8.db/cert9.db holds the certificates), so it stays.
// - The download list: downloads.rdf (up to 2), downloads.sqlite (3 to 25), then places.sqlite
//   (visits of the download kind with annotations of where each file went).
// - Caches: Cache (up to 31), cache2 (32 and later), thumbnails (13 and later, pictures of
//   visited pages) and jumpListCache (3.6 and later, the icons of the pages in the taskbar's jump
//   list), all in the local profile folder. startupCache holds Firefox's own compiled code and no
//   trace of the user: it stays.
#include "cleaners/browsers/mozilla/FirefoxCurrentLayout.h"

#include "cleaners/browsers/CookieStores.h"
#include "cleaners/browsers/SiteOriginNames.h"
#include "cleaners/browsers/mozilla/FirefoxPlacesStatements.h"
#include "engine/stores/StoreScrub.h"
#include "engine/platform/FileSystem.h"

namespace {

// The logs and journals SQLite keeps beside a database. Left behind without their database, a
// write-ahead log would be replayed into the fresh database that the browser creates under the
// same name.
const char* const kSqliteCompanions[] = {"-wal", "-shm", "-journal"};

// The database first: while it stays (held by a program), its log still belongs to it.
void removeSqliteStore(Cleaner& cleaner, const std::string& folder, const char* name) {
    const std::string path = folder + "\\" + name;
    if (fileExists(path)) cleaner.removeFile(path);
    if (fileExists(path)) return;
    for (const char* companion : kSqliteCompanions)
        if (fileExists(path + companion)) cleaner.removeFile(path + companion);
}

void removeSqliteStores(Cleaner& cleaner, const FolderList& folders,
                        std::initializer_list<const char*> names) {
    for (const char* name : names)
        for (const std::string& folder : folders)
            removeSqliteStore(cleaner, folder, name);
}

void scrubPlacesWithFavicons(Cleaner& cleaner, const FolderList& folders,
                             const std::vector<ScrubStatement>& statements) {
    for (const std::string& folder : folders) {
        const std::string places = folder + "\\places.sqlite";
        if (!fileExists(places)) continue;
        const std::string favicons = folder + "\\favicons.sqlite";
        std::vector<AttachedStore> attached;
        if (fileExists(favicons)) attached.push_back({kFirefoxFaviconsName, favicons});
        cleaner.effects().scrubSqliteStore(places, attached, statements);
    }
}

} // namespace

void scrubFirefoxHistoryStores(Cleaner& cleaner, const FolderList& folders) {
    scrubPlacesWithFavicons(cleaner, folders, firefoxHistoryScrubStatements());
}

void scrubFirefoxDownloadStores(Cleaner& cleaner, const FolderList& folders) {
    scrubPlacesWithFavicons(cleaner, folders, firefoxDownloadScrubStatements());
}

void removeFirefoxHistoryStores(Cleaner& cleaner, const FolderList& folders) {
    removeSqliteStores(cleaner, folders, {"places.sqlite", "favicons.sqlite"});
}

void removeFirefoxFormsAndSessions(Cleaner& cleaner, const FolderList& folders) {
    removeSqliteStores(cleaner, folders, {"formhistory.sqlite"});
    for (const char* name : {"sessionstore.jsonlz4", "sessionstore.js", "sessionstore.bak"})
        cleaner.removeFileInFolders(name, folders);
    // A link in the place of a folder is left alone by the walk: it leads outside the profile.
    for (const std::string& folder : folders)
        cleaner.clearFolderTree(folder + "\\sessionstore-backups", true);
}

void emptyFirefoxCacheFolders(Cleaner& cleaner, const FolderList& folders) {
    for (const std::string& folder : folders)
        for (const char* name : {"\\cache2", "\\Cache", "\\thumbnails", "\\jumpListCache"})
            cleaner.clearFolderTree(folder + name, true);
}

void clearFirefoxCookieStores(Cleaner& cleaner, const CookieKeepList& list, const FolderList& folders) {
    const HostTable cookies = {"moz_cookies", "host", StoredHost::Host};
    const HostTable domStorage = {"webappsstore2", "originKey", StoredHost::ReversedOriginKey};
    for (const std::string& folder : folders) {
        if (folder.empty()) continue; // an unresolved folder: "\name" would be the drive's root
        const std::string path = folder + "\\cookies.sqlite";
        if (fileExists(path)) {
            reportTableHosts(cleaner, list, path, cookies, false);
            if (list.empty())
                removeSqliteStore(cleaner, folder, "cookies.sqlite");
            else
                deleteRowsNotKept(cleaner, list, path, cookies);
        }
        // Site data: each web origin's folder of "storage\default" (IndexedDB, the cache API, the
        // current DOM storage), and the older DOM storage database's rows.
        removeOriginEntries(cleaner, list, folder, "storage\\default", &hostOfFirefoxOriginFolder);
        const std::string webapps = folder + "\\webappsstore.sqlite";
        if (!fileExists(webapps)) continue;
        reportTableHosts(cleaner, list, webapps, domStorage, true);
        deleteRowsNotKept(cleaner, list, webapps, domStorage);
    }
}

void removeFirefoxLoginStores(Cleaner& cleaner, const FolderList& folders) {
    for (const char* name : {"logins.json", "logins-backup.json"})
        cleaner.removeFileInFolders(name, folders);
    removeSqliteStores(cleaner, folders, {"signons.sqlite"});
}
