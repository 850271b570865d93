// Single file-system calls on UTF-8 paths. Failures come back as false; callers usually ignore them.
#pragma once

#include "framework/Handle.h"

#include <windows.h>

#include <cstdint>
#include <string>

// INVALID_FILE_ATTRIBUTES when nothing of that name exists (or it cannot be reached).
DWORD fileAttributes(const std::string& path);
bool fileExists(const std::string& path);
bool deleteFile(const std::string& path);
// Renames within a volume; never replaces an existing file.
bool moveFile(const std::string& from, const std::string& to);
// Removes only an empty folder.
bool removeDirectory(const std::string& path);
// True when the file exists and another program holds it open without letting others read it, as
// a running browser holds the lock file of its profile.
bool heldWithoutSharing(const std::string& path);
// Clears the read-only attribute and keeps the others; true when the file is (now) writable.
bool clearReadOnly(const std::string& path);
// The file's size; false when it cannot be read.
bool fileSize(const std::string& path, std::uint64_t& size);
// True when another program holds the file open without letting others delete it, so that
// deleting it now would fail. Opening to test changes nothing in the file.
bool fileInUse(const std::string& path);

// A folder whose files are deleted one after another: each delete names the file relative to the
// folder, opened once, which spares resolving the folder's whole path again for every file.
class FolderForDeletes {
  public:
    explicit FolderForDeletes(std::string folder) : folder_(std::move(folder)) {}

    // Deletes the file `name` in the folder as deleteFile does (a link as the link, never a
    // folder); on failure GetLastError says why, as after deleteFile.
    bool deleteFile(const std::string& name);

  private:
    std::string folder_;
    FileHandle handle_;
    bool opened_ = false; // handle_ is opened at the first delete, and only tried once
};
