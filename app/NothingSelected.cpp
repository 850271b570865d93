#include "app/NothingSelected.h"

#include "options/ChromiumBrowsers.h"

namespace {

const char* const kCounted[] = {
    "ie.history",
    "ie.historyIndexDat",
    "ie.cache",
    "ie.cacheIndexDat",
    "ie.cookies",
    "ie.cookiesIndexDat",
    "ie.passwords",
    "ie.downloads",
    "ie.compatCacheIndexDat",
    "ie.privacIEIndexDat",
    "firefox.history",
    "firefox.cache",
    "firefox.cookies",
    "firefox.passwords",
    "firefox.downloads",
    "safari.history",
    "safari.cache",
    "safari.cookies",
    "safari.passwords",
    "safari.downloads",
    "opera.history",
    "opera.cache",
    "opera.cookies",
    "opera.passwords",
    "opera.downloads",
    "mozilla.history",
    "mozilla.cache",
    "mozilla.cookies",
    "mozilla.passwords",
    "mozilla.downloads",
    "netscape.history",
    "netscape.cache",
    "netscape.cookies",
    "netscape.passwords",
    "netscape.downloads",
    "windows.recycleBin",
    "windows.recentDocuments",
    "windows.recentItems",
    "windows.clipboard",
    "windows.tempFolders",
    "windows.pageFileAtShutdown",
    "windows.runHistory",
    "windows.searchFiles",
    "windows.searchComputers",
    "windows.userAssist",
    "windows.streams",
    "windows.openSaveMru",
    "apps.toolbarSearch",
    "apps.officeMru",
    "apps.mediaPlayer",
};

} // namespace

bool anythingSelected(const GateValues& values) {
    for (const char* name : kCounted)
        if (values.isOn(name)) return true;
    // A Chromium browser counts with the items it has tasks for.
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        for (int item = 0; item < kChromiumTaskItemCount; ++item)
            if (values.isOn(browser.option(static_cast<ChromiumItem>(item)))) return true;
    return false;
}
