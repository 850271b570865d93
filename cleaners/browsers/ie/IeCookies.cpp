#include "cleaners/browsers/ie/IeCookies.h"

#include "cleaners/browsers/CookieFiles.h"
#include "cleaners/browsers/ie/IeCookieFile.h"
#include "engine/files/CaseFold.h"
#include "engine/platform/SpecialFolders.h"
#include "engine/platform/UrlCache.h"
#include "engine/stores/CookieEntryHost.h"

#include <shlobj.h>

#include <set>

namespace {

bool endsWithTxt(const std::string& path) {
    return path.size() > 4 && foldedCase(path.substr(path.size() - 4)) == ".TXT";
}

// The ".txt" files of the Cookies folder and of every folder below it (Windows Vista and later
// keep those of the protected mode in "Low"); links are not followed.
FolderList ieCookieFiles(Cleaner& cleaner) {
    const std::string root = specialFolderPath(CSIDL_COOKIES);
    FolderList files;
    if (root.empty() || !cleaner.mayWalk(root, CSIDL_COOKIES)) return files;
    FolderList folders{root};
    cleaner.listSubfoldersRecursive(root, folders, CSIDL_COOKIES);
    FolderList found;
    for (const std::string& folder : folders)
        cleaner.listFiles(folder, found, CSIDL_COOKIES);
    for (const std::string& file : found)
        if (endsWithTxt(file)) files.push_back(file);
    return files;
}

// Calls `visit` with each cookie entry of the WinINet cache, without setting the cache up where
// WinINet never ran (asking would create its containers).
template <typename Visit> void forEachCookieEntry(Visit visit) {
    if (!urlCacheInUse()) return;
    forEachUrlCacheEntry([&](const UrlCacheEntry& entry) {
        if (isCookieEntry(entry)) visit(entry);
    });
}

} // namespace

void clearIeCookieStores(Cleaner& cleaner, const CookieKeepList& keep) {
    std::set<std::string> filesRead;
    for (const std::string& file : ieCookieFiles(cleaner)) {
        clearCookieFile(cleaner, file, keep, filterIeCookieFile);
        filesRead.insert(foldedCase(file));
    }
    // An entry whose file was read adds its host, not its cookies again.
    forEachCookieEntry([&](const UrlCacheEntry& entry) {
        const std::optional<std::string_view> host = cookieEntryHost(entry.sourceUrl);
        if (!host) return;
        const bool counted = filesRead.count(foldedCase(entry.localFileName)) != 0;
        cleaner.effects().reportCookieHost(std::string(*host), counted ? 0 : 1, 0,
                                           keepsCookieEntry(&keep, entry.sourceUrl));
    });
    if (keep.empty()) cleaner.clearFolderTree(specialFolderPath(CSIDL_COOKIES), true, CSIDL_COOKIES);
    cleaner.effects().removeUrlCacheEntries(true, &keep);
}

bool ieKeptHostHasCookies(Cleaner& cleaner, const CookieKeepList& keep) {
    if (keep.empty()) return false;
    for (const std::string& file : ieCookieFiles(cleaner)) {
        const CookieFileFilter read = readCookieFile(file, keep, filterIeCookieFile);
        // A file that cannot be read may be a kept host's.
        if (!read.readable || read.kept > 0) return true;
    }
    bool kept = false;
    forEachCookieEntry(
        [&](const UrlCacheEntry& entry) { kept = kept || keepsCookieEntry(&keep, entry.sourceUrl); });
    return kept;
}
