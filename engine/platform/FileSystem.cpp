#include "engine/platform/FileSystem.h"

#include "engine/platform/ProcLookup.h"
#include "framework/Utf8.h"

#include <winternl.h>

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

namespace {

using NtCreateFileFn = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK,
                                        PLARGE_INTEGER, ULONG, ULONG, ULONG, ULONG, PVOID, ULONG);
using NtCloseFn = NTSTATUS(NTAPI*)(HANDLE);

const ULONG kFileOpen = 1;
const ULONG kNonDirectoryFile = 0x40;
const ULONG kSynchronousIoNonAlert = 0x20;
const ULONG kDeleteOnClose = 0x1000;
const ULONG kOpenReparsePoint = 0x200000;

// Both exist in every ntdll since Windows 2000; null only if a system ever lacked them.
struct NtFileCalls {
    NtCreateFileFn create = lookupProc<NtCreateFileFn>(L"ntdll.dll", "NtCreateFile");
    NtCloseFn close = lookupProc<NtCloseFn>(L"ntdll.dll", "NtClose");
    bool available() const { return create && close; }
};

const NtFileCalls& ntFileCalls() {
    static const NtFileCalls calls;
    return calls;
}

// Opened for delete on close, so that the close removes it: the same open as DeleteFile's,
// relative to the folder.
bool deleteRelative(HANDLE folder, const std::wstring& name) {
    const NtFileCalls& nt = ntFileCalls();
    const USHORT bytes = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    UNICODE_STRING ntName = {bytes, bytes, const_cast<PWSTR>(name.c_str())};
    OBJECT_ATTRIBUTES attributes = {};
    attributes.Length = sizeof(attributes);
    attributes.RootDirectory = folder;
    attributes.ObjectName = &ntName;
    attributes.Attributes = OBJ_CASE_INSENSITIVE;
    IO_STATUS_BLOCK io = {};
    HANDLE file = nullptr;
    const NTSTATUS status = nt.create(
        &file, DELETE | SYNCHRONIZE, &attributes, &io, nullptr, 0,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, kFileOpen,
        kNonDirectoryFile | kSynchronousIoNonAlert | kDeleteOnClose | kOpenReparsePoint, nullptr, 0);
    if (status < 0) return false;
    return nt.close(file) >= 0;
}

} // namespace

bool FolderForDeletes::deleteFile(const std::string& name) {
    const std::wstring wideName = widen(name); // a listed name, far below UNICODE_STRING's limit
    if (!opened_) {
        opened_ = true;
        if (ntFileCalls().available())
            handle_.reset(::CreateFileW(widen(folder_).c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    }
    if (handle_.valid() && deleteRelative(handle_.get(), wideName)) return true;
    // Refused (read-only, in use, gone) or no folder handle: the plain delete leaves the error
    // that callers look at.
    return ::DeleteFileW(widen(folder_ + "\\" + name).c_str()) != FALSE;
}
