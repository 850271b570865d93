#include "engine/platform/Version.h"

#include "engine/platform/ProcLookup.h"

WindowsVersion windowsVersion() {
    // Systems older than NT 4 SP6 refuse the extended structure.
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    BOOL ok = ::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
    if (!ok) {
        info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
        ok = ::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
    }
    WindowsVersion version;
    if (ok) {
        version.major = info.dwMajorVersion;
        version.minor = info.dwMinorVersion;
        version.build = info.dwBuildNumber;
        version.platform = info.dwPlatformId;
    }
    return version;
}

bool isWow64() {
    using IsWow64Process = BOOL(WINAPI*)(HANDLE, PBOOL);
    static const auto isWow64Process = lookupProc<IsWow64Process>(L"kernel32.dll", "IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64Process && isWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}
