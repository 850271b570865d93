// Forgetting the folders Opera last saved to and opened from, in its preference files.
#pragma once

#include "engine/run/Cleaner.h"

// Removes the "Save Dir" and "Open Dir" lines of "opera6.ini", then of "operaprefs.ini", in each
// folder of the list that holds the file. A file that exists but cannot be opened ends the step.
void clearOperaFolderPrefs(Cleaner& cleaner, const FolderList& folders);
