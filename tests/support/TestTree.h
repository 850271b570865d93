// Folder trees for file tests, built and read with the Win32 calls directly.
#pragma once

#include <string>
#include <vector>

// Builds a tree under root from relative paths, in order; names ending in "\" are folders, every
// other name a file whose content is "content of " and its relative path.
void makeTree(const std::wstring& root, const std::vector<std::wstring>& entries);

// Every path under the folder, relative, sorted; folders end in "\". Links to folders are listed
// but not entered.
std::vector<std::string> treeOf(const std::wstring& folder, const std::wstring& prefix = L"");
