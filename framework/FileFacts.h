// What an open handle's file is, asked of the file system alone (NtQueryInformationFile). Windows'
// GetFileInformationByHandle also asks for the volume's serial number, which under Wine is a
// request to its mount manager, a driver in another process, for every file: slow, and its
// answer arrives as a signal to a thread that is still running.
#pragma once

#include <windows.h>

// The number of names (hard links) of the open file; false when it cannot be asked.
bool handleNameCount(HANDLE handle, DWORD& names);

// The attributes of the open file or folder, as the handle sees it (a link opened as itself shows
// FILE_ATTRIBUTE_REPARSE_POINT); false when they cannot be asked.
bool handleAttributes(HANDLE handle, DWORD& attributes);
