// Install directories that other programs record in the registry feed walks through every folder
// below them. Such a value is only used when it names the program's own folder: one that holds the
// program's executable and that the folder guard (engine/guard/FolderGuard.h) lets a walk start at.
#pragma once

#include <string>
#include <vector>

// Whether the folder guard lets a walk that no special folder owns start at the folder.
bool isFolderSafeToWalk(const std::string& folder);

// The candidates, in their order, that are safe to walk and hold a file of one of the executable
// names; the others are left out.
std::vector<std::string> usableInstallDirectories(const std::vector<std::string>& candidates,
                                                  const std::vector<const char*>& executables);
