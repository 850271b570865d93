#include "cleaners/browsers/ie/IeCache.h"

#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

void clearFolderAndEntries(Cleaner& cleaner, int csidl, bool cookies) {
    CleanEffects& effects = cleaner.effects();
    effects.clearUrlHistory();
    const std::string folder = specialFolderPath(csidl);
    cleaner.clearFolderTree(folder, true, csidl);
    effects.removeUrlCacheEntries(cookies);
}

} // namespace

void clearIeCache(Cleaner& cleaner) {
    clearFolderAndEntries(cleaner, CSIDL_INTERNET_CACHE, false);
}

void clearIeCookies(Cleaner& cleaner) {
    clearFolderAndEntries(cleaner, CSIDL_COOKIES, true);
}
