// Install directories that other programs record in the registry feed walks through every folder
// below them. Such a value is only used when it names the program's own folder: one that holds the
// program's executable and is neither a drive's root nor a folder of Windows, of the programs or of
// the user (profile, documents, pictures and the other shell folders), nor a folder above one.
#pragma once

#include <string>
#include <vector>

// The folder as Windows resolves it ("." and ".." applied, short names made long), then judged
// by isFolderSafeToWalk of FolderGuardRules.h against this system's and this user's folders.
bool isFolderSafeToWalk(const std::string& folder);

// The candidates, in their order, that are safe to walk and hold a file of one of the executable
// names; the others are left out.
std::vector<std::string> usableInstallDirectories(const std::vector<std::string>& candidates,
                                                  const std::vector<const char*>& executables);
