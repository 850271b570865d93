// Windows special folders by CSIDL, as UTF-8 paths.
#pragma once

#include <string>

// The folder without a trailing backslash, or an empty string when it cannot be resolved
// (unknown CSIDL, or a folder that does not exist: it is never created).
std::string specialFolderPath(int csidl);

// The special folder followed by `relative` (which begins with a backslash), or an empty string
// when the special folder cannot be resolved: the relative part alone would name a folder under
// the root of the current drive.
std::string specialFolderPath(int csidl, const std::string& relative);
