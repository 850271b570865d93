// Writing a whole file so that an interrupted write leaves the old one: the new content goes to a
// temporary file in the same folder first and replaces the file only once complete.
#pragma once

#include <windows.h>

#include <string>

// The name the new content is written under before it takes the file's place.
std::string replacementPath(const std::string& path);

// False with the system's error code when the file stays as it was. A read-only file (or a folder
// of that name) is not replaced.
bool replaceFileContent(const std::string& path, const void* data, DWORD size, DWORD& error);

// The same, the old content left under `oldPath` (a file of that name is replaced) for the caller
// to destroy: replacing alone would leave the old bytes on the disk, unseen. Where the file system
// gives files second names, the old content gets `oldPath` as one before the new content takes the
// file's name in a single rename, so that the name holds the old or the new content at every moment.
bool replaceFileContentKeepingOld(const std::string& path, const void* data, DWORD size,
                                  const std::string& oldPath, DWORD& error);

// Whether the two names are names of one file.
bool sameFile(const std::string& a, const std::string& b);

// What a replace keeping the old content, cut short, left at `oldPath`, and what was done with it.
enum class SetAsideLeftover {
    none,        // nothing under that name
    secondName,  // a second name of the file itself, made just before the swap: that name was removed
    oldContent,  // the old content, on its own: for the caller to destroy as it would have
    putBack,     // the file's name was gone (the swap was cut short): the old content has it again
    notFinished, // something under that name could not be dealt with (GetLastError says why)
};
// Makes the file whole again after an interrupted replace and removes its temporary name.
SetAsideLeftover finishInterruptedReplace(const std::string& path, const std::string& oldPath);
