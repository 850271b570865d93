/*
 * Tallies cookies per host as a format reader walks a cookie file, and gives the keep-list page
 * its sentence.
 */
#include "cleaners/browsers/CookieFileFilter.h"

void CookieFileFilter::count(const std::string& host, bool isKept) {
    ++(isKept ? kept : removed);
    // A linear search keeps hosts in first-named order; a host's kept flag stays the one its first
    // cookie set.
    for (CookieFileHost& listed : hosts) {
        if (listed.host == host) {
            ++listed.cookies;
            return;
        }
    }
    hosts.push_back({host, 1, isKept});
}

const char* browsersKeepingWholeFiles() {
    return "Left whole while a kept site may have cookies in them: Internet Explorer's cookies index.dat, "
           "and a cookie file of Internet Explorer, Opera or Safari that cannot be read in full.";
}
