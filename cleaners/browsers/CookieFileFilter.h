// What a browser's cookie file holds per host, and the file without the cookies of the hosts a
// keep list does not keep: the result every reader of a cookie file format gives.
#pragma once

#include "options/CookieKeepList.h"

#include <cstdint>
#include <string>
#include <vector>

struct CookieFileHost {
    std::string host; // as the file writes it
    std::uint64_t cookies = 0;
    bool kept = false;
};

struct CookieFileFilter {
    // False when the bytes are not the format as the reader knows it (another version, damaged):
    // nothing else is set then, and the file can only go whole or stay whole.
    bool readable = false;
    std::vector<CookieFileHost> hosts; // in the order the file first names them
    std::uint64_t removed = 0;         // cookies that go
    std::uint64_t kept = 0;            // cookies that stay
    std::string filtered;              // the file with the kept cookies only, each byte for byte

    // Counts a cookie of `host` as kept or going.
    void count(const std::string& host, bool isKept);
};

// Which browsers' cookie files can stay whole for the keep list, and when: a file whose contents
// cannot be read in full, or a container file, is left whole while it may hold a kept host's
// cookies. One sentence, for the page that edits the list.
const char* browsersKeepingWholeFiles();
