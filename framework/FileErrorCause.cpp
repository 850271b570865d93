#include "framework/FileErrorCause.h"

namespace {

struct Mapping {
    std::uint32_t error;
    FileErrorCause cause;
};

// Win32 error numbers; the usual file-exception mapping.
constexpr Mapping kMappings[] = {
    {0, kCauseNone},
    {2, kCauseFileNotFound},       // ERROR_FILE_NOT_FOUND
    {3, kCauseBadPath},            // ERROR_PATH_NOT_FOUND
    {4, kCauseTooManyOpenFiles},   // ERROR_TOO_MANY_OPEN_FILES
    {5, kCauseAccessDenied},       // ERROR_ACCESS_DENIED
    {6, kCauseFileNotFound},       // ERROR_INVALID_HANDLE
    {11, kCauseInvalidFile},       // ERROR_BAD_FORMAT
    {12, kCauseAccessDenied},      // ERROR_INVALID_ACCESS
    {15, kCauseBadPath},           // ERROR_INVALID_DRIVE
    {16, kCauseRemoveCurrentDir},  // ERROR_CURRENT_DIRECTORY
    {17, kCauseBadPath},           // ERROR_NOT_SAME_DEVICE
    {18, kCauseFileNotFound},      // ERROR_NO_MORE_FILES
    {19, kCauseAccessDenied},      // ERROR_WRITE_PROTECT
    {20, kCauseHardIo},            // ERROR_BAD_UNIT
    {21, kCauseHardIo},            // ERROR_NOT_READY
    {22, kCauseHardIo},            // ERROR_BAD_COMMAND
    {23, kCauseHardIo},            // ERROR_CRC
    {24, kCauseBadSeek},           // ERROR_BAD_LENGTH
    {25, kCauseBadSeek},           // ERROR_SEEK
    {26, kCauseInvalidFile},       // ERROR_NOT_DOS_DISK
    {27, kCauseBadSeek},           // ERROR_SECTOR_NOT_FOUND
    {29, kCauseHardIo},            // ERROR_WRITE_FAULT
    {30, kCauseHardIo},            // ERROR_READ_FAULT
    {31, kCauseHardIo},            // ERROR_GEN_FAILURE
    {32, kCauseSharingViolation},  // ERROR_SHARING_VIOLATION
    {33, kCauseLockViolation},     // ERROR_LOCK_VIOLATION
    {34, kCauseBadPath},           // ERROR_WRONG_DISK
    {38, kCauseEndOfFile},         // ERROR_HANDLE_EOF
    {39, kCauseDiskFull},          // ERROR_HANDLE_DISK_FULL
    {53, kCauseBadPath},           // ERROR_BAD_NETPATH
    {65, kCauseAccessDenied},      // ERROR_NETWORK_ACCESS_DENIED
    {67, kCauseBadPath},           // ERROR_BAD_NET_NAME
    {80, kCauseAccessDenied},      // ERROR_FILE_EXISTS
    {82, kCauseAccessDenied},      // ERROR_CANNOT_MAKE
    {108, kCauseLockViolation},    // ERROR_DRIVE_LOCKED
    {110, kCauseFileNotFound},     // ERROR_OPEN_FAILED
    {112, kCauseDiskFull},         // ERROR_DISK_FULL
    {123, kCauseBadPath},          // ERROR_INVALID_NAME
    {131, kCauseBadSeek},          // ERROR_NEGATIVE_SEEK
    {145, kCauseRemoveCurrentDir}, // ERROR_DIR_NOT_EMPTY
    {161, kCauseBadPath},          // ERROR_BAD_PATHNAME
    {167, kCauseLockViolation},    // ERROR_LOCK_FAILED
    {170, kCauseAccessDenied},     // ERROR_BUSY
    {183, kCauseAccessDenied},     // ERROR_ALREADY_EXISTS
    {206, kCauseBadPath},          // ERROR_FILENAME_EXCED_RANGE
    {267, kCauseBadPath},          // ERROR_DIRECTORY
    {995, kCauseHardIo},           // ERROR_OPERATION_ABORTED
    {1117, kCauseHardIo},          // ERROR_IO_DEVICE
};

} // namespace

FileErrorCause fileErrorCause(std::uint32_t win32Error) {
    for (const Mapping& m : kMappings)
        if (m.error == win32Error) return m.cause;
    return kCauseGeneric;
}

std::string fileOpenErrorText(std::uint32_t win32Error) {
    return "File open error " + std::to_string(static_cast<int>(fileErrorCause(win32Error)));
}
