// Windows special folders by CSIDL, as UTF-8 paths.
#pragma once

#include <string>

// The folder without a trailing backslash, or an empty string when it cannot be resolved
// (unknown CSIDL, or a folder that does not exist: it is never created).
std::string specialFolderPath(int csidl);
