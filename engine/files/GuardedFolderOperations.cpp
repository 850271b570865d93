// The folder primitives the tasks call: each judges the folder it starts at, wherever the task
// found it, before the walk below it begins.
#include "engine/run/Cleaner.h"

#include "engine/effects/EffectItems.h"
#include "engine/guard/FolderGuard.h"
#include "engine/guard/FolderGuardCache.h"
#include "engine/platform/FileSystem.h"

namespace {

bool reportRefusal(CleanEffects& effects, const std::string& folder, const FolderVerdict& verdict) {
    if (!verdict.refused()) return false;
    effects.reportStayed(folderItem(printablePath(folder)), "refused: " + verdict.reason());
    return true;
}

} // namespace

const FolderGuard& Cleaner::folderGuard() {
    if (!folderGuards_) folderGuards_.reset(new FolderGuardCache(options().programFolder));
    return folderGuards_->current();
}

// Judged by its text first, which no system call may see before (a device path, a NUL), then looked
// for: a folder that is not there has nothing to walk and needs no judgement on the system's
// folders, which cost more to resolve than most walks.
bool Cleaner::mayWalk(const std::string& folder, int owner) {
    if (folder.empty() || reportRefusal(effects(), folder, judgeFolder(folder, FolderGuard(), owner)))
        return false;
    // A share is judged whole even when it cannot be reached now: one that leads to this computer
    // is refused and said so, not passed over as missing.
    const bool share = folder.compare(0, 2, "\\\\") == 0;
    if (!share && fileAttributes(folder) == INVALID_FILE_ATTRIBUTES) return false;
    return !reportRefusal(effects(), folder, judgeFolderToWalk(folder, folderGuard(), owner));
}

void Cleaner::clearFolderTree(const std::string& folder, bool shred, int owner) {
    if (mayWalk(folder, owner)) emptyFolderTree(folder, shred);
}

void Cleaner::removeFilesBySuffix(const std::string& folder, const std::string& suffix, bool shred) {
    if (mayWalk(folder)) removeSuffixedFiles(folder, suffix, shred);
}

void Cleaner::removeFilesByPrefix(const std::string& folder, const std::string& prefix, int matchMode,
                                  bool shred) {
    if (matchMode == 1 && mayWalk(folder)) removePrefixedFiles(folder, prefix, shred);
}

void Cleaner::removeNumberedSignonFiles(const std::string& folder) {
    if (mayWalk(folder)) removeSignonFiles(folder);
}

void Cleaner::removePickedEntries(const std::string& folder, const EntryPick& pick, bool shred, int owner) {
    if (mayWalk(folder, owner)) removeEntriesPicked(folder, pick, shred);
}

void Cleaner::listSubfoldersRecursive(const std::string& folder, FolderList& list, int owner) {
    if (mayWalk(folder, owner)) appendSubfoldersRecursive(folder, list);
}

void Cleaner::listSubfolders(const std::string& folder, FolderList& list) {
    if (mayWalk(folder)) appendSubfolders(folder, list);
}

void Cleaner::listFiles(const std::string& folder, FolderList& list, int owner) {
    if (mayWalk(folder, owner)) appendFiles(folder, list);
}

void Cleaner::removeFileInFolders(const std::string& fileName, const FolderList& folders) {
    for (const std::string& folder : folders) {
        if (folder.empty()) continue; // an unresolved folder: "\name" would be the drive's root
        if (!mayWalk(folder)) continue;
        const std::string path = folder + "\\" + fileName;
        if (fileExists(path)) removeFile(path);
    }
}
