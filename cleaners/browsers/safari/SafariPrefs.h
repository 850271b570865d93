// Emptying the recent search strings and the download folder in Safari's property lists.
#pragma once

#include "engine/run/Cleaner.h"

// First the recent search strings of every "com.apple.Safari.plist", then the download folder of
// every "Preferences.plist", in the folders of the list that hold them. A file that exists but
// cannot be opened ends the step, the second pass included.
void clearSafariPrefs(Cleaner& cleaner, const FolderList& folders);
