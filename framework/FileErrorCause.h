// Turns a Win32 error code into the file-exception cause that the "File open error %d" box shows
// (2 file not found, 3 bad path, 5 access denied, 11 sharing violation, ...).
#pragma once

#include <cstdint>
#include <string>

enum FileErrorCause : int {
    kCauseNone = 0,
    kCauseGeneric = 1,
    kCauseFileNotFound = 2,
    kCauseBadPath = 3,
    kCauseTooManyOpenFiles = 4,
    kCauseAccessDenied = 5,
    kCauseInvalidFile = 6,
    kCauseRemoveCurrentDir = 7,
    kCauseDirectoryFull = 8,
    kCauseBadSeek = 9,
    kCauseHardIo = 10,
    kCauseSharingViolation = 11,
    kCauseLockViolation = 12,
    kCauseDiskFull = 13,
    kCauseEndOfFile = 14,
};

FileErrorCause fileErrorCause(std::uint32_t win32Error);
// "File open error N", N being the cause of the error.
std::string fileOpenErrorText(std::uint32_t win32Error);
