// The guard's second look: after the path's spelling (engine/guard/FolderGuardRules.h), the folder
// it reaches. Refused when it is a guarded folder (other than the task's own in its own place) or
// lies in the chain of folders above one, when it lies at or below Windows' folders or this
// program's own, when it is a volume's root, and when it cannot be opened to see what it is.
#pragma once

#include "engine/guard/FolderGuardRules.h"

// Fills `guard.identities` from its folders' paths: Windows' folders, those inside Windows that
// their tasks own, the guarded folders and this program's folders.
void readGuardedIdentities(FolderGuard& guard, const FolderIdentities& fileSystem);

// Looks again at the guarded folders that were missing or unreadable when they were read: one made
// since is guarded from then on. True when one of them was found.
bool readMissingIdentities(FolderGuard& guard, const FolderIdentities& fileSystem);

// The verdict on a walk from a folder that was reached and read, by a task owning `owner`.
FolderVerdict judgeFolderIdentity(const FolderIdentity& folder, const FolderGuard& guard,
                                  int owner = kNoOwner);

// The path as written (judgeFolder) and then the folder it reaches. A path that reaches nothing
// passes: a walk from it finds nothing either.
FolderVerdict judgeFolderReached(const std::string& path, const FolderGuard& guard,
                                 const FolderIdentities& fileSystem, int owner = kNoOwner);
