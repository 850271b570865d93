// Test-side folder trees on the Win32 calls directly: building one, listing one, removing one.
#pragma once

#include <string>
#include <vector>

// Creates the folder and any missing parents.
void makeTestFolders(const std::wstring& path);
// Builds entries under `root` (created when missing) from relative paths; names ending in "\" are folders,
// and each file holds "content of " and its relative path.
void makeTree(const std::wstring& root, const std::vector<std::wstring>& entries);
// Every path under the folder, relative, sorted; folders end in "\". Links are listed, not entered.
std::vector<std::string> treeOf(const std::wstring& folder, const std::wstring& prefix = L"");
// Removes the folder with everything in it; nothing when it does not exist.
void removeTestTree(const std::wstring& folder);
// Removes what lies below the folder except folder links, which are neither entered nor removed
// (Wine cannot remove a Unix link), and the folders that hold them.
void removeTestTreeAroundLinks(const std::wstring& folder);
