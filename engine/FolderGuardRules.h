// Which folders a walk that empties subfolders by name may start from, decided on paths alone.
// A folder read from another program's settings is only a claim: if it names a drive's root or a
// folder that holds Windows, the programs or a user's own files, such a walk would empty folders
// all over them.
#pragma once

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

// True when `folder` is `other` or one of the folders above it; ASCII letters compare without case.
bool isSameOrAbove(const std::string& folder, const std::string& other);

// True when `folder` lies below `other` (not `other` itself); ASCII letters compare without case.
bool isBelow(const std::string& folder, const std::string& other);

// False for a relative path, a path with a "." or ".." component, a drive's root, any of the guarded folders or a folder above one of
// them, and anything below one of the `inside` folders (Windows' own). Paths are normalised first.
bool isFolderSafeToWalk(const std::string& folder, const std::vector<std::string>& guarded,
                        const std::vector<std::string>& inside);
