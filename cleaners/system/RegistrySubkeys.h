// Emptying registry keys of the current user while keeping the keys themselves: shared by the
// Windows and the application clean tasks. Both report nothing; a key that is missing or cannot be
// opened is skipped. Deletions go through the cleaner's effects (deleteKeyTree), so that under WOW64 the
// 64-bit view is cleaned as well.
#pragma once

#include <string>
#include <vector>

class Cleaner;

// Deletes every direct sub-key of HKEY_CURRENT_USER\keyPath as a tree; the key and its values stay.
void deleteSubkeys(Cleaner& cleaner, const std::string& keyPath);

// For every direct sub-key S of HKEY_CURRENT_USER\parentPath, deletes the tree
// parentPath\S\childPath; S itself, its values and its other sub-keys stay.
void deleteChildOfEachSubkey(Cleaner& cleaner, const std::string& parentPath, const std::string& childPath);

// The paths of the direct sub-keys of HKEY_CURRENT_USER\keyPath, links left out (below a link lies
// another key); none when the key is missing or cannot be read.
std::vector<std::string> subkeyPathsOf(const std::string& keyPath);
