#include "cleaners/browsers/CookieFileFilter.h"

void CookieFileFilter::count(const std::string& host, bool isKept) {
    ++(isKept ? kept : removed);
    for (CookieFileHost& listed : hosts) {
        if (listed.host == host) {
            ++listed.cookies;
            return;
        }
    }
    hosts.push_back({host, 1, isKept});
}

const char* const* browsersKeepingWholeFiles() {
    static const char* const browsers[] = {
        "Internet Explorer (also MSN Explorer, AOL Explorer, Maxthon): the cookies index.dat is neither "
        "cleared nor deleted while a kept site has cookies, nor is a cookie file that cannot be read",
        "Opera: a cookies4.dat that cannot be read in full stays whole",
        "Safari: a Cookies.plist or Cookies.binarycookies that cannot be read in full stays whole", nullptr};
    return browsers;
}
