#include "cleaners/browsers/IeCache.h"

#include "engine/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "engine/platform/UrlCache.h"

#include <shlobj.h>
#include <wininet.h>

namespace {

void clearFolderAndEntries(Cleaner& cleaner, int csidl, bool cookies) {
    CleanEffects& effects = cleaner.effects();
    effects.clearUrlHistory();
    const std::string folder = specialFolderPath(csidl);
    if (!folder.empty()) cleaner.clearFolderTree(folder, true);
    forEachUrlCacheEntry([cookies, &effects](const UrlCacheEntry& entry) {
        if (((entry.type & COOKIE_CACHE_ENTRY) != 0) == cookies) effects.deleteUrlCacheEntry(entry);
    });
}

} // namespace

void clearIeCache(Cleaner& cleaner) {
    clearFolderAndEntries(cleaner, CSIDL_INTERNET_CACHE, false);
}

void clearIeCookies(Cleaner& cleaner) {
    clearFolderAndEntries(cleaner, CSIDL_COOKIES, true);
}
