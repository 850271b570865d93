// Lists a folder's entries ("." and ".." left out) in the order the file system returns them.
#pragma once

#include "framework/Handle.h"

#include <cstdint>
#include <string>

struct FileFindEntry {
    std::string name; // UTF-8
    std::string path; // folder + "\" + name
    DWORD attributes = 0;
    std::uint64_t size = 0;

    bool isDirectory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    // A link or junction: it may carry the directory bit too, and must not be descended into.
    bool isReparsePoint() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
};

class FileFind {
  public:
    // The folder without a trailing backslash. An empty folder lists nothing: the pattern would
    // otherwise name the root of the current drive. Nor does a folder with a NUL (Windows would
    // read the pattern only up to it, and list the folder itself as its own entry) or a wildcard
    // (the pattern would match other folders than the one named).
    explicit FileFind(const std::string& folder);

    // False once every entry has been returned, or when the folder cannot be listed.
    bool next(FileFindEntry& entry);

  private:
    std::string folder_;
    FindHandle handle_;
    WIN32_FIND_DATAW data_ = {};
    bool pending_ = false; // data_ holds an entry not yet returned
};
