// Which folders a clean may empty or walk, decided on paths alone. A folder read from another
// program's settings, from the registry or from the user's shell folders is only a claim: if it
// names a drive's root, a share of this machine's drives or a folder that holds Windows, the
// programs or a user's own files, a walk from it would empty folders all over them.
#pragma once

#include "engine/guard/FolderIdentityRules.h"

#include <string>
#include <vector>

// The path with forward slashes turned into backslashes and without trailing backslashes, except
// the one of a drive's root ("C:\").
std::string normalisedFolderPath(const std::string& path);

// "C:\" or "C:", "\\server\share" (with or without a trailing backslash), "\" alone.
bool isDriveRoot(const std::string& path);

// An absolute path: a drive letter, colon and backslash, or a network path "\\server\share\...";
// not a device or unparsed path ("\\?\...", "\\.\...").
bool isAbsoluteFolderPath(const std::string& path);

// A character below 0x20 (NUL among them) or DEL: no path names one, and Windows reads a NUL as
// the path's end, so the path checked and the path opened would differ.
bool hasControlCharacter(const std::string& text);

// What a path read from outside (the registry, another program's settings) must be before it is
// used: free of control characters and not a device or literal path ("\\.\", "\\?\", "\??\"),
// which Windows would take without the normalisation the guard judges by.
bool isPlainPathText(const std::string& text);

// True when `folder` is `other` or one of the folders above it; letters compare without case.
bool isSameOrAbove(const std::string& folder, const std::string& other);

// True when `folder` lies below `other` (not `other` itself); letters compare without case.
bool isBelow(const std::string& folder, const std::string& other);

// "\\?\C:\..." and "\\?\UNC\server\share\..." as the plain paths they spell; other paths unchanged.
std::string withoutLiteralPrefix(const std::string& path);

// Which special folder a location is, so that the task that empties that folder may start there.
const int kNoOwner = -1;

struct GuardedFolder {
    std::string path;
    int owner = kNoOwner;
};

// What one of the guard's folders is, read by opening it (engine/guard/FolderGuardIdentities.h).
enum class GuardedKind {
    kGuarded,          // nothing at or above it
    kWindows,          // nothing at, above or below it...
    kOwnInsideWindows, // ...but this folder, for its owner
    kProgram,          // nothing at, above or below it
};

struct GuardedIdentity {
    GuardedKind kind = GuardedKind::kGuarded;
    std::string path;
    int owner = kNoOwner;
    FolderIdentity identity;
};

struct FolderGuard {
    // The user's, the shell's and the programs' folders: no walk starts at or above one, except
    // the task that owns the location (and only when no other guarded folder is there too).
    std::vector<GuardedFolder> guarded;
    // Windows' own folders: no walk starts at, above or below one...
    std::vector<std::string> windows;
    // ...except the program's own fixed folders inside them (Windows' Temp), each for its owner.
    std::vector<GuardedFolder> ownInsideWindows;
    // This program's own folders: no walk starts at, above or below one.
    std::vector<std::string> programFolders;
    // This machine's names on the network and the addresses of its adapters, besides "localhost"
    // and the loopback addresses.
    std::vector<std::string> hostNames;
    // Whether `hostNames` holds the adapters' addresses yet: they are asked for when a share is
    // judged.
    bool adapterAddressesRead = false;
    // What each folder above is, whatever path reaches it.
    std::vector<GuardedIdentity> identities;
    // The guarded special folders that did not resolve when the guard was read (not made yet).
    std::vector<int> unresolved;
};

enum class FolderRefusal {
    kNone,
    kControlCharacter,
    kDevicePath,
    kNotPlainPath,
    kDriveRoot,
    kShareRoot,
    kLoopbackOrAdministrativeShare,
    kGuardedFolder,
    kInsideWindows,
    kInsideProgramFolder,
    kUnknownIdentity,
};

struct FolderVerdict {
    FolderRefusal refusal = FolderRefusal::kNone;
    std::string guardedFolder; // the folder at or below the refused one, for kGuardedFolder

    bool refused() const { return refusal != FolderRefusal::kNone; }
    // "a drive's root", "holds or is a guarded folder (C:\Users\me\Documents)", ...
    std::string reason() const;
};

// The verdict on a folder that a task owning `owner` (kNoOwner for none) wants to walk. The path
// is judged as written: a caller that can resolve it ("." and "..", short names) judges the
// resolved path too.
FolderVerdict judgeFolder(const std::string& folder, const FolderGuard& guard, int owner = kNoOwner);

// The path with every control character shown as U+FFFD, for a report.
std::string printablePath(const std::string& path);
