#include "framework/FileFacts.h"

#include <winternl.h>

namespace {

using NtQueryInformationFileFn = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, ULONG);
using RtlNtStatusToDosErrorFn = ULONG(NTAPI*)(NTSTATUS);

const ULONG kFileBasicInformation = 4;
const ULONG kFileStandardInformation = 5;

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

template <class Information> bool query(HANDLE handle, ULONG kind, Information& information) {
    const NtCalls& calls = ntCalls();
    if (!calls.queryInformation || !calls.dosError) {
        ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return false;
    }
    IO_STATUS_BLOCK io = {};
    const NTSTATUS status = calls.queryInformation(handle, &io, &information, sizeof information, kind);
    if (status >= 0) return true;
    ::SetLastError(calls.dosError(status));
    return false;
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
