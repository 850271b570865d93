// The browser folders of the user's list (BrowserFoldersFile.h) as the clean tasks and the page
// "Browser folders" meet them: recognised by what they hold, judged by the folder guard, and handed
// to the same tasks as the installed browsers' profiles (a Firefox profile to the Firefox tasks, a
// Chromium folder to Chrome's).
#pragma once

#include "cleaners/browsers/folders/BrowserFolderList.h"
#include "engine/run/Cleaner.h"

#include <string>

// The kind of browser folder the folder is by what it holds: a Firefox profile holds "prefs.js" or
// "places.sqlite", a Chromium user-data folder "Local State" and a profile folder, a Chromium
// profile "Preferences". False for none, and for a folder that is itself a link.
bool recogniseBrowserFolder(const std::string& folder, BrowserFolderKind& kind);

// Why the folder may not be one of the list, for the user ("" when it may): a path no plain full
// path, one the folder guard refuses (a drive's root, Windows, a program or user folder), the
// program's own folder, one above or inside it, a folder of no known kind. `kind` is set when "".
std::string browserFolderRefusal(const std::string& folder, const std::string& programFolder,
                                 BrowserFolderKind& kind);

// For the tasks: the folders of the list, of the kind, that a clean may work in now. A folder not
// there (the stick of another computer) is skipped; one that is refused, no longer of its kind, or
// a Chromium folder whose lock file a running browser holds is reported as staying and skipped.
// An unreadable or broken list gives nothing and is reported as staying.
FolderList userBrowserFolders(Cleaner& cleaner, BrowserFolderKind kind);

// The Chromium profiles of the user's list: each user-data folder's profiles and each profile.
FolderList userChromiumProfiles(Cleaner& cleaner);

// Portable browsers in the usual layouts on the program's own drive, not yet in `known`: the
// profile folders of "\PortableApps\*" and of the program folder's neighbours
// ("<package>\Data\profile"), each of a recognised kind and allowed by browserFolderRefusal.
BrowserFolders portableBrowserFolders(const std::string& programFolder, const BrowserFolders& known);
