#include "framework/FileFacts.h"

#include <winternl.h>

#include <vector>

namespace {

using NtQueryInformationFileFn = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, ULONG);
using RtlNtStatusToDosErrorFn = ULONG(NTAPI*)(NTSTATUS);

const ULONG kFileBasicInformation = 4;
const ULONG kFileStandardInformation = 5;
const ULONG kFileInternalInformation = 6;
const ULONG kFileNameInformation = 9;

struct BasicInformation { // FILE_BASIC_INFORMATION
    LARGE_INTEGER creationTime, lastAccessTime, lastWriteTime, changeTime;
    ULONG fileAttributes;
};

struct StandardInformation { // FILE_STANDARD_INFORMATION
    LARGE_INTEGER allocationSize, endOfFile;
    ULONG numberOfLinks;
    BOOLEAN deletePending, directory;
};

// In every ntdll since Windows NT 3.1; looked up so that the program links against nothing new.
template <class Fn> Fn ntdllCall(const char* name) {
    return reinterpret_cast<Fn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), name)));
}

struct NtCalls {
    NtQueryInformationFileFn queryInformation = ntdllCall<NtQueryInformationFileFn>("NtQueryInformationFile");
    RtlNtStatusToDosErrorFn dosError = ntdllCall<RtlNtStatusToDosErrorFn>("RtlNtStatusToDosError");
};

const NtCalls& ntCalls() {
    static const NtCalls calls;
    return calls;
}

bool queryInto(HANDLE handle, ULONG kind, void* information, ULONG size) {
    const NtCalls& calls = ntCalls();
    if (!calls.queryInformation || !calls.dosError) {
        ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return false;
    }
    IO_STATUS_BLOCK io = {};
    const NTSTATUS status = calls.queryInformation(handle, &io, information, size, kind);
    if (status >= 0) return true;
    ::SetLastError(calls.dosError(status));
    return false;
}

template <class Information> bool query(HANDLE handle, ULONG kind, Information& information) {
    return queryInto(handle, kind, &information, sizeof information);
}

} // namespace

bool handleNameCount(HANDLE handle, DWORD& names) {
    StandardInformation information = {};
    names = 0;
    if (!query(handle, kFileStandardInformation, information)) return false;
    names = information.numberOfLinks;
    return true;
}

bool handleAttributes(HANDLE handle, DWORD& attributes) {
    BasicInformation information = {};
    attributes = 0;
    if (!query(handle, kFileBasicInformation, information)) return false;
    attributes = information.fileAttributes;
    return true;
}

bool handleFileIndex(HANDLE handle, std::uint64_t& index) {
    LARGE_INTEGER information = {}; // FILE_INTERNAL_INFORMATION
    index = 0;
    if (!query(handle, kFileInternalInformation, information)) return false;
    index = static_cast<std::uint64_t>(information.QuadPart);
    return true;
}

bool handlePathOnVolume(HANDLE handle, std::wstring& path) {
    path.clear();
    // FILE_NAME_INFORMATION: a length in bytes, then up to 32767 characters.
    std::vector<ULONG> buffer((sizeof(ULONG) + 32768 * sizeof(wchar_t)) / sizeof(ULONG) + 1);
    const ULONG size = static_cast<ULONG>(buffer.size() * sizeof(ULONG));
    if (!queryInto(handle, kFileNameInformation, buffer.data(), size)) return false;
    const ULONG bytes = buffer[0];
    if (bytes > size - sizeof(ULONG)) {
        ::SetLastError(ERROR_INVALID_DATA);
        return false;
    }
    path.assign(reinterpret_cast<const wchar_t*>(buffer.data() + 1), bytes / sizeof(wchar_t));
    return true;
}
