#include "engine/platform/FileSystem.h"

#include "framework/Utf8.h"

DWORD fileAttributes(const std::string& path) {
    return ::GetFileAttributesW(widen(path).c_str());
}

bool fileExists(const std::string& path) {
    return fileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool deleteFile(const std::string& path) {
    return ::DeleteFileW(widen(path).c_str()) != FALSE;
}

bool moveFile(const std::string& from, const std::string& to) {
    return ::MoveFileW(widen(from).c_str(), widen(to).c_str()) != FALSE;
}

bool removeDirectory(const std::string& path) {
    return ::RemoveDirectoryW(widen(path).c_str()) != FALSE;
}

bool heldWithoutSharing(const std::string& path) {
    const HANDLE file = ::CreateFileW(widen(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

bool clearReadOnly(const std::string& path) {
    const std::wstring wide = widen(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
    // SetFileAttributes takes only these bits, and FILE_ATTRIBUTE_NORMAL alone when none is left.
    const DWORD settable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    DWORD remaining = attributes & settable;
    if (remaining == 0) remaining = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileAttributesW(wide.c_str(), remaining) != FALSE;
}

bool fileSize(const std::string& path, std::uint64_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data)) return false;
    size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool fileInUse(const std::string& path) {
    const HANDLE handle = ::CreateFileW(widen(path).c_str(), DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return false;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}
