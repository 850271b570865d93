#include "engine/platform/StayReasons.h"

#include "engine/platform/FileSystem.h"

bool isTooLong(const std::string& path) {
    return path.size() >= MAX_PATH;
}

bool isGoneError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::string removalFailure(const std::string& path, DWORD error) {
    if (isTooLong(path) && (error == ERROR_FILENAME_EXCED_RANGE || isGoneError(error)))
        return "path too long";
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || fileInUse(path)) return "in use";
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return "access refused";
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return "disk full";
    if (isTooLong(path)) return "path too long";
    return error == ERROR_SUCCESS ? "not removed" : "not removed (error " + std::to_string(error) + ")";
}
