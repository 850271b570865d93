// cookies-to-keep.txt beside the executable: the keep list of cookies and site data.
#pragma once

#include "options/CookieKeepList.h"

#include <string>

extern const char kCookieKeepFileName[]; // "cookies-to-keep.txt"

std::string cookieKeepFilePath(const std::string& programFolder);

struct CookieKeepRead {
    enum class State { missing, loaded, unreadable, broken };
    State state = State::missing;
    CookieKeepList list;
    // Why the list cannot be used (unreadable or broken), for the user.
    std::string why;
    // A missing file is an empty list; an unreadable or broken one keeps the cookies options from
    // removing anything, since it may name hosts the user keeps.
    bool usable() const { return state == State::missing || state == State::loaded; }
};
CookieKeepRead readCookieKeepFile(const std::string& programFolder);

// Writes the list so that an interrupted write leaves the old file or the new one. False, with the
// reason for the user in `why`, when the file was not written.
bool writeCookieKeepFile(const std::string& programFolder, const CookieKeepList& list, std::string& why);
