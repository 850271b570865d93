// Writing a whole file so that an interrupted write leaves the old one: the new content goes to a
// temporary file in the same folder first and replaces the file only once complete.
#pragma once

#include <windows.h>

#include <string>

// False with the system's error code when the file stays as it was. A read-only file (or a folder
// of that name) is not replaced.
bool replaceFileContent(const std::string& path, const void* data, DWORD size, DWORD& error);

// The same, the old content left under `oldPath` (a file of that name is replaced) for the caller
// to destroy: replacing alone would leave the old bytes on the disk, unseen.
bool replaceFileContentKeepingOld(const std::string& path, const void* data, DWORD size,
                                  const std::string& oldPath, DWORD& error);
