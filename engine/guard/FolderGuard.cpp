#include "engine/guard/FolderGuard.h"

#include "engine/guard/FolderGuardIdentities.h"
#include "engine/guard/WindowsFolderIdentities.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"

#include <windows.h>
#include <iphlpapi.h>
#include <shlobj.h>

#include <vector>

namespace {

// Folders that no walk may start at or above. Those that do not exist here resolve to nothing.
// clang-format off
const int kGuardedFolders[] = {
    CSIDL_PROGRAM_FILES,      CSIDL_PROGRAM_FILESX86,    CSIDL_PROGRAM_FILES_COMMON,
    CSIDL_PROGRAM_FILES_COMMONX86, CSIDL_PROFILE,        CSIDL_APPDATA,
    CSIDL_LOCAL_APPDATA,      CSIDL_COMMON_APPDATA,      CSIDL_PERSONAL,
    CSIDL_MYPICTURES,         CSIDL_MYMUSIC,             CSIDL_MYVIDEO,
    CSIDL_DESKTOPDIRECTORY,   CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_COMMON_DOCUMENTS,
    CSIDL_COMMON_PICTURES,    CSIDL_COMMON_MUSIC,        CSIDL_COMMON_VIDEO,
    CSIDL_FAVORITES,          CSIDL_COMMON_FAVORITES,    CSIDL_STARTMENU,
    CSIDL_COMMON_STARTMENU,   CSIDL_PROGRAMS,            CSIDL_COMMON_PROGRAMS,
    CSIDL_STARTUP,            CSIDL_COMMON_STARTUP,      CSIDL_TEMPLATES,
    CSIDL_COMMON_TEMPLATES,   CSIDL_INTERNET_CACHE,      CSIDL_COOKIES,
    CSIDL_HISTORY,            CSIDL_RECENT,              CSIDL_SENDTO,
    CSIDL_NETHOOD,            CSIDL_PRINTHOOD,           CSIDL_ADMINTOOLS,
    CSIDL_COMMON_ADMINTOOLS,  CSIDL_CDBURN_AREA,
};
// clang-format on

// Windows' own folders: nothing at, above or below them is emptied.
const int kWindowsFolders[] = {CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_SYSTEMX86, CSIDL_FONTS};

// Empty when Windows cannot make a full path of it. Short names are made long, so that
// "C:\DOCUME~1" is compared as the folder it is.
std::string fullPath(const std::string& folder) {
    const std::wstring wide = widen(withoutLiteralPrefix(normalisedFolderPath(folder)));
    wchar_t full[MAX_PATH * 2] = {};
    const DWORD length = ::GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
    if (length == 0 || length >= MAX_PATH * 2) return std::string();
    wchar_t longer[MAX_PATH * 2] = {};
    const DWORD longLength = ::GetLongPathNameW(full, longer, MAX_PATH * 2);
    return narrow(longLength > 0 && longLength < MAX_PATH * 2 ? longer : full);
}

// False when the folder does not resolve (it does not exist).
bool addResolved(int csidl, const std::string& relative, int owner, std::vector<GuardedFolder>& folders) {
    const std::string folder = specialFolderPath(csidl, relative);
    if (folder.empty()) return false;
    folders.push_back({folder, owner});
    const std::string resolved = fullPath(folder);
    if (!resolved.empty() && resolved != folder) folders.push_back({resolved, owner});
    return true;
}

void addEnvironmentFolder(const wchar_t* name, std::vector<GuardedFolder>& folders) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    if (length > 0 && length < MAX_PATH) folders.push_back({fullPath(narrow(value)), kNoOwner});
}

void addComputerName(COMPUTER_NAME_FORMAT format, std::vector<std::string>& names) {
    wchar_t name[256] = {};
    DWORD length = 256;
    if (::GetComputerNameExW(format, name, &length)) names.push_back(narrow(name));
}

// "\\192.168.1.20\c$" reaches this machine as surely as "\\localhost\c$" does.
void addAdapterAddresses(std::vector<std::string>& names) {
    ULONG size = 0;
    if (::GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0) return;
    std::vector<ULONGLONG> buffer(size / sizeof(ULONGLONG) + 1);
    IP_ADAPTER_INFO* adapters = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    if (::GetAdaptersInfo(adapters, &size) != ERROR_SUCCESS) return;
    for (const IP_ADAPTER_INFO* adapter = adapters; adapter; adapter = adapter->Next)
        for (const IP_ADDR_STRING* address = &adapter->IpAddressList; address; address = address->Next)
            if (address->IpAddress.String[0] && std::string(address->IpAddress.String) != "0.0.0.0")
                names.push_back(address->IpAddress.String);
}

// "\\server\share", "//server/share" and "\\?\UNC\server\share": whatever starts with two
// separators but a literal path of a drive ("\\?\C:\...").
bool mayNameAShare(const std::string& folder) {
    const auto separator = [&](std::size_t at) {
        return folder.size() > at && (folder[at] == '\\' || folder[at] == '/');
    };
    if (!separator(0) || !separator(1)) return false;
    const bool literal = folder.size() > 3 && folder[2] == '?' && separator(3);
    const bool literalDrive = literal && folder.size() > 5 && folder[5] == ':';
    return !literalDrive;
}

std::string runningProgramFolder() {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2) return std::string();
    std::wstring folder(path, length);
    const std::size_t slash = folder.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::string() : fullPath(narrow(folder.substr(0, slash)));
}

void addProgramFolder(const std::string& folder, std::vector<std::string>& folders) {
    if (folder.empty()) return;
    const std::string resolved = fullPath(folder);
    for (const std::string& known : folders)
        if (known == resolved) return;
    if (!resolved.empty()) folders.push_back(resolved);
}

} // namespace

FolderGuard currentFolderGuard(const std::string& programFolder) {
    FolderGuard guard;
    for (int csidl : kGuardedFolders)
        if (!addResolved(csidl, std::string(), csidl, guard.guarded)) guard.unresolved.push_back(csidl);
    // A 32-bit program on 64-bit Windows is told "Program Files (x86)"; the other one is only named
    // by the environment.
    addEnvironmentFolder(L"ProgramW6432", guard.guarded);
    std::vector<GuardedFolder> windows;
    for (int csidl : kWindowsFolders)
        addResolved(csidl, std::string(), kNoOwner, windows);
    for (const GuardedFolder& folder : windows)
        guard.windows.push_back(folder.path);
    addResolved(CSIDL_WINDOWS, "\\Temp", kWindowsTempOwner, guard.ownInsideWindows);
    addProgramFolder(runningProgramFolder(), guard.programFolders);
    addProgramFolder(programFolder, guard.programFolders);
    addComputerName(ComputerNameNetBIOS, guard.hostNames);
    addComputerName(ComputerNameDnsHostname, guard.hostNames);
    addComputerName(ComputerNameDnsFullyQualified, guard.hostNames);
    readGuardedIdentities(guard, WindowsFolderIdentities());
    return guard;
}

FolderVerdict judgeFolderToWalk(const std::string& folder, const FolderGuard& guard, int owner) {
    // The adapters' addresses are asked for a share alone: few walks start at one, and asking
    // (a driver, under Wine in another process) costs more than the rest of the guard.
    if (mayNameAShare(folder) && !guard.adapterAddressesRead) {
        FolderGuard withAddresses = guard;
        addAdapterAddresses(withAddresses.hostNames);
        withAddresses.adapterAddressesRead = true;
        return judgeFolderToWalk(folder, withAddresses, owner);
    }
    // Judged as written first: a NUL or a device path must not reach Windows, and a relative path
    // would otherwise become one below the program's own working folder.
    const FolderVerdict written = judgeFolder(folder, guard, owner);
    if (written.refused()) return written;
    const std::string resolved = fullPath(folder);
    if (resolved.empty()) {
        FolderVerdict unresolved;
        unresolved.refusal = FolderRefusal::kNotPlainPath;
        return unresolved;
    }
    return judgeFolderReached(resolved, guard, WindowsFolderIdentities(), owner);
}

FolderVerdict judgeFolderToWalk(const std::string& folder, int owner) {
    return judgeFolderToWalk(folder, currentFolderGuard(), owner);
}
