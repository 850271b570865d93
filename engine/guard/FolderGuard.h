// The one guard for every folder a clean empties or walks, wherever the folder came from (a
// special folder, a registry value, a profile file, an install directory): the folder is judged
// first by its path (engine/guard/FolderGuardRules.h), as written and as Windows resolves it, and
// then by what it is (engine/guard/FolderGuardIdentities.h) against this system's folders, this
// user's and this program's own. The folder primitives of the cleaner ask it for the folder they
// start at.
#pragma once

#include "engine/guard/FolderGuardRules.h"

#include <string>

// The owner of Windows' Temp folder, the one folder inside Windows that a task empties.
const int kWindowsTempOwner = 0x10000;

// This system's and this user's folders as they resolve now, and what each of them is. The folder
// this program runs from is guarded, and so is `programFolder` (the folder of its settings) when
// given.
FolderGuard currentFolderGuard(const std::string& programFolder = std::string());

// The verdict on a walk from `folder` by a task that owns the special folder `owner` (a CSIDL,
// kWindowsTempOwner or kNoOwner).
FolderVerdict judgeFolderToWalk(const std::string& folder, const FolderGuard& guard, int owner = kNoOwner);
FolderVerdict judgeFolderToWalk(const std::string& folder, int owner = kNoOwner);
