// Single file-system calls on UTF-8 paths that change nothing. Failures come back as false; callers
// usually ignore them. The calls that change files are in FileChanges.h, for the effects alone.
#pragma once

#include "framework/FileFind.h"
#include "framework/Handle.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// INVALID_FILE_ATTRIBUTES when nothing of that name exists (or it cannot be reached).
DWORD fileAttributes(const std::string& path);
bool fileExists(const std::string& path);
// True when the path names a link (junction, symbolic link, mount point) itself.
bool isLink(const std::string& path);
// True when the file exists and another program holds it open without letting others read it, as
// a running browser holds the lock file of its profile.
bool heldWithoutSharing(const std::string& path);
// True when the file exists and another program holds it open without letting others write it, as
// a running Chromium browser holds the "lockfile" of its user data. Opening to test writes nothing.
bool heldAgainstWriting(const std::string& path);
// The file's size; false when it cannot be read.
bool fileSize(const std::string& path, std::uint64_t& size);
// The number of names (hard links) of the file, or of the link itself at `path`; 0 when it cannot
// be opened.
DWORD fileNameCount(const std::string& path);
// True when another program holds the file open without letting others delete it, so that
// deleting it now would fail. Opening to test changes nothing in the file.
bool fileInUse(const std::string& path);
