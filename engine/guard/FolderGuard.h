// The one guard for every folder a clean empties or walks, wherever the folder came from (a
// special folder, a registry value, a profile file, an install directory): the folder is resolved
// as Windows resolves it and judged by engine/guard/FolderGuardRules.h against this system's folders
// and this user's. The folder primitives of the cleaner ask it for the folder they start at.
#pragma once

#include "engine/guard/FolderGuardRules.h"

#include <string>

// The owner of Windows' Temp folder, the one folder inside Windows that a task empties.
const int kWindowsTempOwner = 0x10000;

// This system's and this user's folders as they resolve now.
FolderGuard currentFolderGuard();

// The verdict on a walk from `folder` by a task that owns the special folder `owner` (a CSIDL,
// kWindowsTempOwner or kNoOwner).
FolderVerdict judgeFolderToWalk(const std::string& folder, const FolderGuard& guard, int owner = kNoOwner);
FolderVerdict judgeFolderToWalk(const std::string& folder, int owner = kNoOwner);
