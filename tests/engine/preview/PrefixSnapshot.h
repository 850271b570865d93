// Everything of the prefix a clean could touch, taken with the Win32 calls directly: every file
// below the user's application-data folders with its size, last write time and content, and every
// key of the current user's software branch with its last write time and values.
#pragma once

#include <map>
#include <string>
#include <vector>

struct PrefixSnapshot {
    std::map<std::string, std::string> files; // path -> size, write time and a digest of the bytes
    std::map<std::string, std::string> keys;  // path -> write time and every value with its data

    static PrefixSnapshot take();
};

// The differences, one line each; empty when the two are the same.
std::vector<std::string> differences(const PrefixSnapshot& before, const PrefixSnapshot& after);
