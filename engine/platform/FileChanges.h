// The file-system calls that change files, on UTF-8 paths. Only the clean's effects include this
// (engine/effects, engine/files): the cleaners change files through the effect interface alone,
// which scripts/check-layers enforces. Failures come back as false.
#pragma once

#include "framework/FileFind.h"
#include "framework/Handle.h"

#include <windows.h>

#include <string>
#include <vector>

bool deleteFile(const std::string& path);
// Renames within a volume; never replaces an existing file.
bool moveFile(const std::string& from, const std::string& to);
// Removes only an empty folder.
bool removeDirectory(const std::string& path);
// Clears the read-only attribute and keeps the others; true when the file is (now) writable.
bool clearReadOnly(const std::string& path);

// A folder opened once and then addressed only through its handle: its entries are listed from
// the handle, and each delete and each sub-folder opened names a listed entry relative to it, exactly
// as listed. So no name is rewritten on the way (Windows trims trailing dots and spaces off a
// plain path: "sub." would reach a link "sub" beside it), a folder swapped for a link after it was
// listed is not entered, and no folder's whole path is resolved again for every file.
class FolderForDeletes {
  public:
    // Opens the folder at `folder`; a link (or a file) in its place is not opened.
    explicit FolderForDeletes(std::string folder);
    // Opens the sub-folder `entry`, listed in `parent`, relative to it; not opened when it is
    // a link (or no folder) by now.
    FolderForDeletes(const FolderForDeletes& parent, const FileFindEntry& entry);

    bool opened() const { return handle_.valid(); }
    const std::string& path() const { return folder_; }
    // The folder's entries, "." and ".." left out, in the order the file system gives them; each
    // entry's path is the folder's path, "\" and its name. Empty when the folder is not opened.
    std::vector<FileFindEntry> entries() const;

    // Deletes the file `name` in the folder as deleteFile does (a link as the link, never a
    // folder); on failure GetLastError says why, as after deleteFile.
    bool deleteFile(const std::string& name);
    // The same for a file that is read-only: the attribute goes first.
    bool deleteReadOnlyFile(const FileFindEntry& entry);
    // Removes the sub-folder or folder link `name` as removeDirectory does: only when empty, and a
    // link as the link.
    bool removeFolder(const std::string& name);

  private:
    std::string folder_;
    FileHandle handle_;
};
