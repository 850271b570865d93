#include "engine/platform/Processes.h"

#include "engine/platform/ProcLookup.h"
#include "framework/Handle.h"
#include "framework/Utf8.h"

#include <psapi.h>
#include <tlhelp32.h>

namespace {

// Not in the headers for the Windows XP target this program is built for.
const DWORD kProcessQueryLimitedInformation = 0x1000;

} // namespace

std::vector<ProcessEntry> listProcesses() {
    std::vector<ProcessEntry> processes;
    // FileHandle: the snapshot call reports failure with INVALID_HANDLE_VALUE, not null.
    const FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return processes;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry))
        processes.push_back({entry.th32ProcessID, narrow(entry.szExeFile)});
    return processes;
}

std::string processImagePath(DWORD pid) {
    // Windows Vista and later: limited query rights suffice, even for elevated processes.
    using QueryImageName = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
    static const auto queryImageName =
        lookupProc<QueryImageName>(L"kernel32.dll", "QueryFullProcessImageNameW");
    wchar_t path[MAX_PATH] = {};
    if (queryImageName) {
        const KernelHandle process(::OpenProcess(kProcessQueryLimitedInformation, FALSE, pid));
        DWORD length = MAX_PATH;
        if (process && queryImageName(process.get(), 0, path, &length))
            return narrow(std::wstring(path, length));
    }
    const KernelHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    if (!process) return std::string();
    const DWORD length = ::GetModuleFileNameExW(process.get(), nullptr, path, MAX_PATH);
    return narrow(std::wstring(path, length));
}

bool terminateProcess(DWORD pid, UINT exitCode) {
    const KernelHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, pid));
    return process && ::TerminateProcess(process.get(), exitCode);
}
