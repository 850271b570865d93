#include "engine/platform/FileChanges.h"
#include "engine/platform/FileSystem.h"

#include "engine/platform/ProcLookup.h"
#include "framework/FileFacts.h"
#include "framework/LiteralPath.h"
#include "framework/Utf8.h"

#include <winternl.h>

DWORD fileAttributes(const std::string& path) {
    return ::GetFileAttributesW(literalPath(path).c_str());
}

bool fileExists(const std::string& path) {
    return fileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool isLink(const std::string& path) {
    const DWORD attributes = fileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool deleteFile(const std::string& path) {
    return ::DeleteFileW(literalPath(path).c_str()) != FALSE;
}

bool moveFile(const std::string& from, const std::string& to) {
    return ::MoveFileW(literalPath(from).c_str(), literalPath(to).c_str()) != FALSE;
}

bool removeDirectory(const std::string& path) {
    return ::RemoveDirectoryW(literalPath(path).c_str()) != FALSE;
}

namespace {

// Whether opening the file for `access`, sharing everything, fails only for another opener's sharing.
bool openingRefusedBySharing(const std::string& path, DWORD access) {
    const HANDLE file = ::CreateFileW(literalPath(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace

bool heldWithoutSharing(const std::string& path) {
    return openingRefusedBySharing(path, GENERIC_READ);
}

bool heldAgainstWriting(const std::string& path) {
    return openingRefusedBySharing(path, FILE_WRITE_DATA);
}

bool clearReadOnly(const std::string& path) {
    const std::wstring wide = literalPath(path);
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
    if (!::GetFileAttributesExW(literalPath(path).c_str(), GetFileExInfoStandard, &data)) return false;
    size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

DWORD fileNameCount(const std::string& path) {
    FileHandle file(::CreateFileW(literalPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr));
    DWORD names = 0;
    return file.valid() && handleNameCount(file.get(), names) ? names : 0;
}

bool fileInUse(const std::string& path) {
    const HANDLE handle = ::CreateFileW(literalPath(path).c_str(), DELETE,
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
using NtQueryDirectoryFileFn = NTSTATUS(NTAPI*)(HANDLE, HANDLE, PVOID, PVOID, PIO_STATUS_BLOCK, PVOID, ULONG,
                                                ULONG, BOOLEAN, PUNICODE_STRING, BOOLEAN);
using NtSetInformationFileFn = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, ULONG);
using NtCloseFn = NTSTATUS(NTAPI*)(HANDLE);
using RtlNtStatusToDosErrorFn = ULONG(NTAPI*)(NTSTATUS);

const ULONG kFileOpen = 1;
const ULONG kDirectoryFile = 0x1;
const ULONG kNonDirectoryFile = 0x40;
const ULONG kSynchronousIoNonAlert = 0x20;
const ULONG kDeleteOnClose = 0x1000;
const ULONG kOpenForBackupIntent = 0x4000;
const ULONG kOpenReparsePoint = 0x200000;
const ULONG kFileDirectoryInformation = 1;
const ULONG kFileBasicInformation = 4;
const ULONG kFileDispositionInformation = 13;
const NTSTATUS kStatusNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
const DWORD kListingBuffer = 64 * 1024;

struct DirectoryInformation { // FILE_DIRECTORY_INFORMATION
    ULONG nextEntryOffset;
    ULONG fileIndex;
    LARGE_INTEGER creationTime, lastAccessTime, lastWriteTime, changeTime, endOfFile, allocationSize;
    ULONG fileAttributes;
    ULONG fileNameLength; // in bytes
    WCHAR fileName[1];
};

struct BasicInformation { // FILE_BASIC_INFORMATION; a time of 0 leaves that time as it is
    LARGE_INTEGER creationTime, lastAccessTime, lastWriteTime, changeTime;
    ULONG fileAttributes;
};

// All exist in every ntdll since Windows 2000; null only if a system ever lacked them.
struct NtFileCalls {
    NtCreateFileFn create = lookupProc<NtCreateFileFn>(L"ntdll.dll", "NtCreateFile");
    NtQueryDirectoryFileFn queryDirectory =
        lookupProc<NtQueryDirectoryFileFn>(L"ntdll.dll", "NtQueryDirectoryFile");
    NtSetInformationFileFn setInformation =
        lookupProc<NtSetInformationFileFn>(L"ntdll.dll", "NtSetInformationFile");
    NtCloseFn close = lookupProc<NtCloseFn>(L"ntdll.dll", "NtClose");
    RtlNtStatusToDosErrorFn dosError =
        lookupProc<RtlNtStatusToDosErrorFn>(L"ntdll.dll", "RtlNtStatusToDosError");
    bool available() const { return create && queryDirectory && setInformation && close && dosError; }
};

const NtFileCalls& ntFileCalls() {
    static const NtFileCalls calls;
    return calls;
}

// Fails with the status's error code for GetLastError.
bool succeeded(NTSTATUS status) {
    if (status >= 0) return true;
    ::SetLastError(ntFileCalls().dosError(status));
    return false;
}

// Opens `name` in the folder as it is named, never through a link at its place. Names listed in
// a folder are far below UNICODE_STRING's limit.
NTSTATUS openRelative(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG options,
                      HANDLE& opened) {
    const USHORT bytes = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    UNICODE_STRING ntName = {bytes, bytes, const_cast<PWSTR>(name.c_str())};
    OBJECT_ATTRIBUTES attributes = {};
    attributes.Length = sizeof(attributes);
    attributes.RootDirectory = folder;
    attributes.ObjectName = &ntName;
    attributes.Attributes = OBJ_CASE_INSENSITIVE;
    IO_STATUS_BLOCK io = {};
    opened = nullptr;
    return ntFileCalls().create(&opened, access | SYNCHRONIZE, &attributes, &io, nullptr, 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, kFileOpen,
                                options | kSynchronousIoNonAlert | kOpenReparsePoint, nullptr, 0);
}

// Opened for delete on close, so that the close removes it: the same open as DeleteFile's.
bool deleteRelative(HANDLE folder, const std::wstring& name) {
    HANDLE file = nullptr;
    if (!succeeded(openRelative(folder, name, DELETE, kNonDirectoryFile | kDeleteOnClose, file)))
        return false;
    return succeeded(ntFileCalls().close(file));
}

// A real folder, not a link to one: asked of the handle itself, after the open.
bool isRealFolder(HANDLE handle) {
    DWORD attributes = 0;
    if (!handleAttributes(handle, attributes)) return false;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

const ACCESS_MASK kListAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES;

} // namespace

FolderForDeletes::FolderForDeletes(std::string folder) : folder_(std::move(folder)) {
    // A NUL would end the name Windows opens before the one that was judged.
    if (folder_.empty() || folder_.find('\0') != std::string::npos || !ntFileCalls().available()) return;
    // Asked of the name as well as of the handle: what a link's handle tells differs between systems.
    const std::wstring path = literalPath(folder_);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return;
    handle_.reset(::CreateFileW(
        path.c_str(), kListAccess | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (handle_.valid() && !isRealFolder(handle_.get())) handle_.reset();
}

FolderForDeletes::FolderForDeletes(const FolderForDeletes& parent, const FileFindEntry& entry)
    : folder_(parent.folder_ + "\\" + entry.name) {
    if (!parent.opened()) return;
    HANDLE opened = nullptr;
    if (openRelative(parent.handle_.get(), widen(entry.name), kListAccess,
                     kDirectoryFile | kOpenForBackupIntent, opened) < 0)
        return;
    handle_.reset(opened);
    if (!isRealFolder(handle_.get())) handle_.reset();
}

std::vector<FileFindEntry> FolderForDeletes::entries() const {
    std::vector<FileFindEntry> entries;
    if (!opened()) return entries;
    std::vector<ULONGLONG> buffer(kListingBuffer / sizeof(ULONGLONG)); // aligned for the records
    for (BOOLEAN restart = TRUE;; restart = FALSE) {
        IO_STATUS_BLOCK io = {};
        const NTSTATUS status =
            ntFileCalls().queryDirectory(handle_.get(), nullptr, nullptr, nullptr, &io, buffer.data(),
                                         kListingBuffer, kFileDirectoryInformation, FALSE, nullptr, restart);
        if (status == kStatusNoMoreFiles || status < 0 || io.Information == 0) break;
        const BYTE* record = reinterpret_cast<const BYTE*>(buffer.data());
        for (;;) {
            const auto* information = reinterpret_cast<const DirectoryInformation*>(record);
            const std::wstring name(information->fileName, information->fileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") {
                FileFindEntry entry;
                entry.name = narrow(name);
                entry.path = folder_ + "\\" + entry.name;
                entry.attributes = information->fileAttributes;
                entry.size = static_cast<std::uint64_t>(information->endOfFile.QuadPart);
                entries.push_back(std::move(entry));
            }
            if (information->nextEntryOffset == 0) break;
            record += information->nextEntryOffset;
        }
    }
    return entries;
}

bool FolderForDeletes::deleteFile(const std::string& name) {
    if (!opened()) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    return deleteRelative(handle_.get(), widen(name));
}

bool FolderForDeletes::deleteReadOnlyFile(const FileFindEntry& entry) {
    if (!opened()) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const std::wstring name = widen(entry.name);
    HANDLE file = nullptr;
    if (!succeeded(openRelative(handle_.get(), name, FILE_WRITE_ATTRIBUTES, kNonDirectoryFile, file)))
        return false;
    // Only these bits can be set, and FILE_ATTRIBUTE_NORMAL alone when none is left.
    const DWORD settable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    BasicInformation basic = {};
    basic.fileAttributes = entry.attributes & settable;
    if (basic.fileAttributes == 0) basic.fileAttributes = FILE_ATTRIBUTE_NORMAL;
    IO_STATUS_BLOCK io = {};
    const NTSTATUS status =
        ntFileCalls().setInformation(file, &io, &basic, sizeof(basic), kFileBasicInformation);
    ntFileCalls().close(file);
    return succeeded(status) && deleteRelative(handle_.get(), name);
}

bool FolderForDeletes::removeFolder(const std::string& name) {
    if (!opened()) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    HANDLE folder = nullptr;
    if (!succeeded(
            openRelative(handle_.get(), widen(name), DELETE, kDirectoryFile | kOpenForBackupIntent, folder)))
        return false;
    // Refused while the folder holds something, as RemoveDirectory is.
    BOOLEAN remove = TRUE;
    IO_STATUS_BLOCK io = {};
    const NTSTATUS status =
        ntFileCalls().setInformation(folder, &io, &remove, sizeof(remove), kFileDispositionInformation);
    ntFileCalls().close(folder);
    return succeeded(status);
}
