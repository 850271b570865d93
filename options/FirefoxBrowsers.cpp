#include "options/FirefoxBrowsers.h"

const char* firefoxItemName(FirefoxItem item) {
    static const char* const kNames[kFirefoxItemCount] = {"history",   "bookmarks", "cache",       "cookies",
                                                          "passwords", "downloads", "purgeDeleted"};
    return kNames[static_cast<int>(item)];
}

std::string FirefoxBrowser::option(FirefoxItem item) const {
    return std::string(scope) + "." + firefoxItemName(item);
}

const FirefoxBrowser* findFirefoxBrowser(const std::string& scope) {
    for (const FirefoxBrowser& browser : kFirefoxBrowsers)
        if (scope == browser.scope) return &browser;
    return nullptr;
}

std::uint32_t firefoxFamilyBits() {
    std::uint32_t bits = 0;
    for (const FirefoxBrowser& browser : kFirefoxBrowsers)
        bits |= browser.bit;
    return bits;
}
