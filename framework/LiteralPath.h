// The wide form under which Windows opens a path exactly as written. Without the "\\?\" prefix
// Windows trims trailing dots and spaces off every name ("sub." opens "sub", which may be a link
// beside it) and changes nothing else a listed name needs; with it, each name is taken literally.
#pragma once

#include <string>

// "C:\..." becomes "\\?\C:\..." and "\\server\share\..." becomes "\\?\UNC\server\share\...". A
// path that relies on Windows' own tidying (relative, with "/", empty, "." or ".." names, a device
// or an already prefixed path) keeps its plain form.
std::wstring literalPath(const std::string& path);
