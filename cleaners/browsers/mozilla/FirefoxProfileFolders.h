// Every profile of a Firefox-family browser (Firefox by default; its row names its folder and
// executable), wherever it lies: those that "profiles.ini" lists (below Firefox's folder
// in the application data, or at a full path of the user's choice), the folders below the
// roaming and the local "Profiles" folders, and the Firefox profiles of the user's list of browser
// folders (folders/UserBrowserFolders.h). A profile's roaming folder holds its history,
// cookies, passwords and preferences; its local folder (the same path below the local application
// data, or the profile's own folder for one at a full path) its caches. A profile may be found
// only in the local folder.
#pragma once

#include "engine/run/Cleaner.h"
#include "options/FirefoxBrowsers.h"

#include <string>

// The roaming and the local folder of every profile that exists, each once, without the profiles
// in use (see below) and without full paths that are not safe to walk (a drive's root, a folder
// of Windows or of the user: engine/files/InstallDirectories.h). While a Firefox without a visible
// window (one closing down) holds a profile, it first waits a few seconds for it to let go: the
// tasks call this before building their other lists, which then find the profiles free.
FolderList everyFirefoxProfileFolder(Cleaner& cleaner, const FirefoxBrowser& browser = kFirefoxBrowsers[0]);

// The roaming and local folders of the profiles that a running Firefox holds: it keeps
// "parent.lock" open without sharing while it runs. The clean leaves these profiles alone: a
// running Firefox writes its history, session and passwords back from memory, and its databases
// are locked.
FolderList firefoxFoldersInUse(Cleaner& cleaner, const FirefoxBrowser& browser = kFirefoxBrowsers[0]);

// The folders of the list that are neither a folder in use nor below one.
FolderList withoutFoldersInUse(const FolderList& folders, const FolderList& inUse);

// The list, then each of the extra folders that it does not hold yet (ASCII letters compared
// without case, separators and trailing backslashes ignored).
FolderList joinedWithoutDuplicates(const FolderList& folders, const FolderList& extra);
