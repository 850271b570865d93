// The WinINet URL cache (Internet Explorer's cache, cookies and history entries).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct UrlCacheEntry {
    std::string sourceUrl;
    std::string localFileName; // empty for entries without a file
    DWORD type = 0;            // NORMAL_CACHE_ENTRY, COOKIE_CACHE_ENTRY, URLHISTORY_CACHE_ENTRY...
};

// Calls visit for every entry of the cache; visit may delete the entry it is given. The walk
// ends at the last entry or at the first WinINet failure.
void forEachUrlCacheEntry(const std::function<void(const UrlCacheEntry&)>& visit);
bool deleteUrlCacheEntry(const std::string& sourceUrl);
bool isCookieEntry(const UrlCacheEntry& entry);
// Whether WinINet has set its whole cache up for this user (the index of each of its content,
// cookie and history containers, or the cache database of later systems): until then, a walk of
// the cache creates what is missing.
bool urlCacheInUse();
// Whether Internet Explorer keeps a URL history for this user: the history container of WinINet's
// cache (its own, or protected mode's below "Low"), or the cache database of later systems. Where
// there is none, its history object has nothing to clear, and starting it would set one up.
bool urlHistoryStored();
