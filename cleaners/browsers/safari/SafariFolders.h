// The folders the Safari tasks look in, each a Safari folder of the user followed by its direct
// subfolders. Built afresh on every call.
#pragma once

#include "engine/run/Cleaner.h"

// The roaming Safari folder and its subfolders.
FolderList safariAppFolders(Cleaner& cleaner);
// The local Safari folder and its subfolders.
FolderList safariLocalFolders(Cleaner& cleaner);
// The roaming Safari "Preferences" folder and its subfolders.
FolderList safariPreferenceFolders(Cleaner& cleaner);
