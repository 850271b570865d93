// What an open handle's file is, asked of the file system alone (NtQueryInformationFile). Windows'
// GetFileInformationByHandle also asks for the volume's serial number, which under Wine is a
// request to its mount manager, a driver in another process, for every file: slow, and its
// answer arrives as a signal to a thread that is still running.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The number of names (hard links) of the open file; false when it cannot be asked.
bool handleNameCount(HANDLE handle, DWORD& names);

// The attributes of the open file or folder, as the handle sees it (a link opened as itself shows
// FILE_ATTRIBUTE_REPARSE_POINT); false when they cannot be asked.
bool handleAttributes(HANDLE handle, DWORD& attributes);

// The file's index, unique among the files of its volume (FileInternalInformation); false when it
// cannot be asked.
bool handleFileIndex(HANDLE handle, std::uint64_t& index);

// Where the open file lies on its volume, "\Users\me\Documents", once every junction, link and
// mount point on the way was followed (FileNameInformation); false when it cannot be asked.
bool handlePathOnVolume(HANDLE handle, std::wstring& path);
