// Every host that has cookies or site data in a store the cookies options clean, found by running
// each browser's cookies step as a preview with an empty keep list: read, never changed.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct OptionSet;

struct CookieHostFound {
    std::string host;                 // comparable form (options/CookieKeepList.h)
    std::vector<std::string> options; // the cookies options that found it ("firefox.cookies"), in step order
    std::uint64_t cookies = 0;
    std::uint64_t siteData = 0;
};

// Sorted by host. Stops early, with what was found so far, once `cancel` is set.
std::vector<CookieHostFound> scanCookieHosts(OptionSet& options, const std::atomic<bool>* cancel);

// The steps the scan runs: each browser's cookies option ("<browser>.cookies").
bool isCookiesStepName(const std::string& name);
