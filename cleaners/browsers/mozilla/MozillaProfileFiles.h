// The steps that edit or read the text files of Mozilla-family profiles, shared by their tasks.
#pragma once

#include "engine/run/Cleaner.h"

#include <string>

// Empties the download and open folder settings in the "prefs.js" of each folder. A file that
// cannot be opened ends the step for every folder and setting still to come.
void clearDownloadFolderPrefs(Cleaner& cleaner, const FolderList& folders);

// Empties the address-bar history in the "localstore.rdf" of each folder; a file that cannot be
// opened ends the step for the folders still to come.
void clearUrlBarHistory(Cleaner& cleaner, const FolderList& folders);

// Removes the files directly inside the "Cache" folder below the cache parent folder that this
// prefs.js names. Tells the user, in an "Error" box, when the file cannot be opened.
void clearCustomCache(Cleaner& cleaner, const std::string& prefsPath);
