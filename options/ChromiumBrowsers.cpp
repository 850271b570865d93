#include "options/ChromiumBrowsers.h"

const char* chromiumItemName(ChromiumItem item) {
    static const char* const kNames[kChromiumItemCount] = {"history", "cache", "cookies", "passwords",
                                                           "downloads"};
    return kNames[static_cast<int>(item)];
}

std::string ChromiumBrowser::option(ChromiumItem item) const {
    return std::string(scope) + "." + chromiumItemName(item);
}

const ChromiumBrowser* findChromiumBrowser(const std::string& scope) {
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        if (scope == browser.scope) return &browser;
    return nullptr;
}
