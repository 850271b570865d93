#include "app/NothingSelected.h"

namespace {

const char* const kCounted[] = {
    "ie.history", "ie.historyIndexDat", "ie.cache", "ie.cacheIndexDat", "ie.cookies", "ie.cookiesIndexDat",
    "ie.passwords", "ie.downloads", "ie.compatCacheIndexDat", "ie.privacIEIndexDat",
    "firefox.history", "firefox.cache", "firefox.cookies", "firefox.passwords", "firefox.downloads",
    "safari.history", "safari.cache", "safari.cookies", "safari.passwords", "safari.downloads",
    "opera.history", "opera.cache", "opera.cookies", "opera.passwords", "opera.downloads",
    "mozilla.history", "mozilla.cache", "mozilla.cookies", "mozilla.passwords", "mozilla.downloads",
    "netscape.history", "netscape.cache", "netscape.cookies", "netscape.passwords", "netscape.downloads",
    "chrome.history", "chrome.cache", "chrome.cookies", "chrome.passwords",
    "edge.history", "edge.cache", "edge.cookies", "edge.passwords",
    "brave.history", "brave.cache", "brave.cookies", "brave.passwords",
    "vivaldi.history", "vivaldi.cache", "vivaldi.cookies", "vivaldi.passwords",
    "windows.recycleBin", "windows.recentDocuments", "windows.recentItems", "windows.clipboard",
    "windows.tempFolders", "windows.pageFileAtShutdown", "windows.runHistory", "windows.searchFiles",
    "windows.searchComputers", "windows.userAssist", "windows.streams", "windows.openSaveMru",
    "apps.toolbarSearch", "apps.officeMru", "apps.mediaPlayer",
};

} // namespace

bool anythingSelected(const GateValues& values) {
    for (const char* name : kCounted)
        if (values.isOn(name)) return true;
    return false;
}
