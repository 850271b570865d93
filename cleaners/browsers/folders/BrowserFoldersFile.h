// browser-folders.txt beside the program (BrowserFolderList.h), read and written.
#pragma once

#include "cleaners/browsers/folders/BrowserFolderList.h"

#include <windows.h>

#include <string>

std::string
browserFoldersFilePath(const std::string& programFolder); // programFolder + "\browser-folders.txt"

enum class BrowserFoldersRead { loaded, missing, unreadable, broken };

struct BrowserFoldersFile {
    BrowserFoldersRead read = BrowserFoldersRead::missing;
    BrowserFolders folders; // empty unless loaded
    std::string problem; // why the list is not used: "unreadable (File open error 5)", "broken (line 2: ...)"
};

// The list as the file holds it now; a missing file is an empty list.
BrowserFoldersFile readBrowserFolders(const std::string& programFolder);

// Written as settings.dat is: an interrupted write leaves the old list. False with the system's
// error code when the file stays as it was.
bool writeBrowserFolders(const std::string& programFolder, const BrowserFolders& folders, DWORD& error);
