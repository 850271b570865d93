/*
 * Clears Internet Explorer's cache and cookies; each task first clears the URL history, then the
 * folder tree or the cookie stores, and the cookie task needs a keep list.
 */
#include "cleaners/browsers/ie/IeCache.h"

#include "cleaners/browsers/ie/IeCookies.h"
#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

void clearIeCache(Cleaner& cleaner) {
    CleanEffects& effects = cleaner.effects();
    effects.clearUrlHistory();
    cleaner.clearFolderTree(specialFolderPath(CSIDL_INTERNET_CACHE), true, CSIDL_INTERNET_CACHE);
    effects.removeUrlCacheEntries(false);
}

void clearIeCookies(Cleaner& cleaner) {
    const CookieKeepList* keep = cleaner.cookiesToKeep();
    // Without a keep list, no cookie and no URL history is touched.
    if (!keep) return;
    cleaner.effects().clearUrlHistory();
    clearIeCookieStores(cleaner, *keep);
}
