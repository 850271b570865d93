#include "tests/support/ChromiumRowFolders.h"

#include "framework/Utf8.h"

#include <windows.h>

#include <shlobj.h>

namespace {

std::wstring specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    ::SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE);
    return path;
}

} // namespace

std::wstring chromiumRowFolder(const ChromiumBrowser& browser) {
    return specialFolder(browser.profileFolder ? CSIDL_APPDATA : CSIDL_LOCAL_APPDATA) +
           widen(browser.userData);
}

std::wstring chromiumFirstProfile(const ChromiumBrowser& browser) {
    return chromiumRowFolder(browser) + (browser.profileFolder ? L"" : L"\\Default");
}

std::vector<std::wstring> chromiumBrowserFolders(const ChromiumBrowser& browser) {
    std::vector<std::wstring> own, makers;
    for (int csidl : {CSIDL_APPDATA, CSIDL_LOCAL_APPDATA}) {
        std::wstring folder = specialFolder(csidl) + widen(browser.userData);
        if (!browser.profileFolder) folder.erase(folder.rfind(L'\\'));
        own.push_back(folder);
        makers.push_back(folder.substr(0, folder.rfind(L'\\')));
    }
    own.insert(own.end(), makers.begin(), makers.end());
    return own;
}
