// The browsers built on the Chromium engine keep everything under one "User Data" folder in the
// local application data: a "Default" profile and, since profiles came in (Chrome 16, 2011), one
// folder per further profile ("Profile 1", "Profile 2"...), the guest's ("Guest Profile") and
// the browser's own ("System Profile"). Edge (since 79, 2020), Brave, Vivaldi, Chromium and Yandex
// use the same layout under their own folders. Opera (since 15, 2013) keeps its profile in a folder
// of the roaming application data with no "User Data" above it ("Opera Stable"), its cache below
// the local application data under the same name; its later profiles lie in that folder as in a
// "User Data" folder ("Default" and further folders with "Preferences").
#pragma once

#include "engine/run/Cleaner.h"
#include "options/ChromiumBrowsers.h"

#include <string>

// The profiles of the browser: "Default" (whether it exists or not), then every other folder
// under User Data that holds a "Preferences" file. Links are no profiles, "Default" included: a
// folder reached through one lies outside the browser's own. Empty when the local application
// data cannot be resolved.
// A row whose folder is itself a profile has that folder first, then the profiles in it; for the
// cache (`forCache`) also the same below the local application data.
// Chrome's row also takes the Chromium folders of the user's list (folders/UserBrowserFolders.h),
// whether the application data resolves or not.
FolderList chromiumProfiles(Cleaner& cleaner, const ChromiumBrowser& browser, bool forCache = false);

// The profiles below a "User Data" folder, as above.
FolderList chromiumProfilesIn(Cleaner& cleaner, const std::string& userDataFolder);
