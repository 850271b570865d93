// The browsers built on the Chromium engine keep everything under one "User Data" folder in the
// local application data: a "Default" profile and, since profiles came in (Chrome 16, 2011), one
// folder per further profile ("Profile 1", "Profile 2"...), the guest's ("Guest Profile") and
// the browser's own ("System Profile"). Edge (since 79, 2020), Brave and Vivaldi use the same layout
// under their own folders.
#pragma once

#include "engine/run/Cleaner.h"

#include <string>

// The profiles of the browser: "Default" (whether it exists or not), then every other folder
// under User Data that holds a "Preferences" file. Links are no profiles, "Default" included: a
// folder reached through one lies outside the browser's own. Empty when the local application
// data cannot be resolved.
// `userData` is the browser row's folder below the local application data (options/ChromiumBrowsers.h).
// Chrome's row also takes the Chromium folders of the user's list (folders/UserBrowserFolders.h),
// whether the local application data resolves or not.
FolderList chromiumProfiles(Cleaner& cleaner, const char* userData);

// The profiles below a "User Data" folder, as above.
FolderList chromiumProfilesIn(Cleaner& cleaner, const std::string& userDataFolder);
