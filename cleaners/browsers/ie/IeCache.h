// Internet Explorer's cache and cookies: their folders and their entries in the WinINet URL cache.
#pragma once

class Cleaner;

// Everything in the cache but the cookies; the Temporary Internet Files folder itself stays.
void clearIeCache(Cleaner& cleaner);
// The cookies only.
void clearIeCookies(Cleaner& cleaner);
