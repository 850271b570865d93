// The browsers built on the Chromium engine keep everything under one "User Data" folder in the
// local application data: a "Default" profile and, since profiles came in (Chrome 16, 2011), one
// folder per further profile ("Profile 1", "Profile 2"...), the guest's ("Guest Profile") and
// the browser's own ("System Profile"). Edge (since 79, 2020), Brave and Vivaldi use the same layout
// under their own folders.
#pragma once

#include "engine/Cleaner.h"

#include <string>

// Each browser's "User Data" folder, below the local application data.
extern const char kChromeUserData[];
extern const char kEdgeUserData[];
extern const char kBraveUserData[];
extern const char kVivaldiUserData[];

// The profiles of the browser: "Default" (whether it exists or not), then every other folder
// under User Data that holds a "Preferences" file. Links are no profiles, "Default" included: a
// folder reached through one lies outside the browser's own. Empty when the local application
// data cannot be resolved.
FolderList chromiumProfiles(Cleaner& cleaner, const char* userData);
