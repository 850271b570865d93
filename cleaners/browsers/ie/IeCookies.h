// Internet Explorer's cookies for the keep list: the cookie files of its Cookies folder (and the
// folders below it) and the cookie entries of the WinINet cache.
#pragma once

#include "engine/run/Cleaner.h"

// The cookies of the hosts the list does not keep go: a cookie file loses their records (goes
// whole when none stays), the cache loses their entries. With an empty list everything in the
// Cookies folder goes, as before there was a list.
void clearIeCookieStores(Cleaner& cleaner, const CookieKeepList& keep);

// Whether a host the list keeps has a cookie file record or a cache entry: the cookies index.dat,
// which holds the index of every cookie, then stays as it is.
bool ieKeptHostHasCookies(Cleaner& cleaner, const CookieKeepList& keep);
