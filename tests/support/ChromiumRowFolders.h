// Where a Chromium browser's row keeps its data, for the tests that plant it and clean up after.
#pragma once

#include "options/ChromiumBrowsers.h"

#include <string>
#include <vector>

// The row's folder: its "User Data" below the local application data, or the profile folder
// below the roaming one.
std::wstring chromiumRowFolder(const ChromiumBrowser& browser);
// Its first profile: "Default" in User Data, or the profile folder itself.
std::wstring chromiumFirstProfile(const ChromiumBrowser& browser);
// The browser's own folders below both application data folders (the one above User Data, or
// the profile folder), then its maker's above them: to be removed in this order, the latter only
// when left empty.
std::vector<std::wstring> chromiumBrowserFolders(const ChromiumBrowser& browser);
