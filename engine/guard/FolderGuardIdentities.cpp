#include "engine/guard/FolderGuardIdentities.h"

namespace {

FolderVerdict refusedFor(FolderRefusal refusal, const std::string& guardedFolder = std::string()) {
    FolderVerdict verdict;
    verdict.refusal = refusal;
    verdict.guardedFolder = guardedFolder;
    return verdict;
}

void add(FolderGuard& guard, GuardedKind kind, const std::string& path, int owner,
         const FolderIdentities& fileSystem) {
    if (path.empty()) return;
    guard.identities.push_back({kind, path, owner, fileSystem.identify(path)});
}

// The place alone: a folder in the same place on another volume is not the owned folder, but it
// lies neither above nor below it either, so the owned folder's entry would not refuse it. The
// volume is not asked, which keeps a task's own folder in its own place from asking for it at all.
bool isOwnedHere(const FolderIdentity& folder, const GuardedIdentity& guarded, int owner) {
    return owner != kNoOwner && guarded.owner == owner && isSamePlace(folder, guarded.identity);
}

bool mayBeInside(GuardedKind kind) {
    return kind == GuardedKind::kGuarded || kind == GuardedKind::kOwnInsideWindows;
}

} // namespace

void readGuardedIdentities(FolderGuard& guard, const FolderIdentities& fileSystem) {
    guard.identities.clear();
    for (const std::string& windows : guard.windows)
        add(guard, GuardedKind::kWindows, windows, kNoOwner, fileSystem);
    for (const GuardedFolder& own : guard.ownInsideWindows)
        add(guard, GuardedKind::kOwnInsideWindows, own.path, own.owner, fileSystem);
    for (const GuardedFolder& guarded : guard.guarded)
        add(guard, GuardedKind::kGuarded, guarded.path, guarded.owner, fileSystem);
    for (const std::string& program : guard.programFolders)
        add(guard, GuardedKind::kProgram, program, kNoOwner, fileSystem);
}

bool readMissingIdentities(FolderGuard& guard, const FolderIdentities& fileSystem) {
    bool found = false;
    for (GuardedIdentity& guarded : guard.identities) {
        if (guarded.identity.read()) continue;
        guarded.identity = fileSystem.identify(guarded.path);
        found = found || guarded.identity.read();
    }
    return found;
}

FolderVerdict judgeFolderIdentity(const FolderIdentity& folder, const FolderGuard& guard, int owner) {
    if (!folder.read() || folder.pathOnVolume.empty()) return refusedFor(FolderRefusal::kUnknownIdentity);
    // Above every folder of its volume: said as what it is.
    if (isVolumeRoot(folder)) return refusedFor(FolderRefusal::kDriveRoot);
    for (const GuardedIdentity& guarded : guard.identities) {
        if (guarded.kind == GuardedKind::kOwnInsideWindows || isOwnedHere(folder, guarded, owner)) continue;
        if (isAtOrAbove(folder, guarded.identity))
            return refusedFor(FolderRefusal::kGuardedFolder, guarded.path);
    }
    // Windows' Temp for its own task is let through before its place below Windows is looked at,
    // which would ask for the volume.
    bool ownInsideWindows = false;
    for (const GuardedIdentity& own : guard.identities)
        ownInsideWindows = ownInsideWindows ||
                           (own.kind == GuardedKind::kOwnInsideWindows && isOwnedHere(folder, own, owner));
    for (const GuardedIdentity& guarded : guard.identities) {
        if (mayBeInside(guarded.kind) || (guarded.kind == GuardedKind::kWindows && ownInsideWindows))
            continue;
        if (!isBelow(folder, guarded.identity)) continue;
        return refusedFor(guarded.kind == GuardedKind::kProgram ? FolderRefusal::kInsideProgramFolder
                                                                : FolderRefusal::kInsideWindows);
    }
    return FolderVerdict();
}

FolderVerdict judgeFolderReached(const std::string& path, const FolderGuard& guard,
                                 const FolderIdentities& fileSystem, int owner) {
    const FolderVerdict written = judgeFolder(path, guard, owner);
    if (written.refused()) return written;
    const FolderIdentity reached = fileSystem.identify(path);
    if (reached.state == FolderIdentity::State::kAbsent) return FolderVerdict();
    return judgeFolderIdentity(reached, guard, owner);
}
