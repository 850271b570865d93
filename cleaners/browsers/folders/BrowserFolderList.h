// browser-folders.txt beside the program: the browser profiles the user adds to the clean, such as
// a portable browser's on the program's own stick. Plain UTF-8, one folder a line: its kind
// ("firefox", "chromium-user-data" or "chromium-profile"), a tab, the folder; "#" starts a comment
// line. A folder on the program's own drive is written without its letter ("\PortableApps\..."),
// so that the list holds when the stick gets another letter on another computer.
#pragma once

#include <string>
#include <vector>

enum class BrowserFolderKind {
    firefox,          // a Firefox profile: prefs.js or places.sqlite
    chromiumUserData, // a Chromium "User Data" folder: Local State and profile folders
    chromiumProfile,  // one Chromium profile: Preferences
};

struct BrowserFolder {
    BrowserFolderKind kind;
    std::string path; // a full path with its drive letter
};

using BrowserFolders = std::vector<BrowserFolder>;

// "firefox", "chromium-user-data", "chromium-profile".
const char* browserFolderKindName(BrowserFolderKind kind);
// "Firefox profile", "Chromium user data folder", "Chromium profile".
const char* browserFolderKindLabel(BrowserFolderKind kind);

struct BrowserFolderListParse {
    bool ok = false;
    BrowserFolders folders; // empty unless ok
    std::string problem;    // "line 3: a share or device path", when not ok
};

// The file's text read as hostile: one line that is not a kind, a tab and a plain full folder
// below a drive letter (a NUL or control character, "." or "..", a share, a device path, a drive's
// root, a stream) spoils the whole list, so that a damaged file steers no clean. A line starting
// with "\" lies on the drive of `programFolder` ("X:\Tools\Cleaner").
BrowserFolderListParse parseBrowserFolderList(const std::string& text, const std::string& programFolder);

// The text that parseBrowserFolderList reads back, with a comment that says what the file is.
std::string formatBrowserFolderList(const BrowserFolders& folders, const std::string& programFolder);

// Why the folder cannot stand in the list on paths alone, or "" when it can.
std::string browserFolderPathProblem(const std::string& path);

// Whether the two paths name the same folder (ASCII letters without case, trailing backslashes
// ignored).
bool sameBrowserFolder(const std::string& a, const std::string& b);
