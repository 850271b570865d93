#include "engine/InstallDirectories.h"

#include "engine/FolderGuardRules.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"

#include <shlobj.h>

#include <iterator>

namespace {

// Folders that no walk may start at or above. Those that do not exist here resolve to nothing.
const int kGuardedFolders[] = {
    CSIDL_PROGRAM_FILES,      CSIDL_PROGRAM_FILESX86,    CSIDL_PROGRAM_FILES_COMMON,
    CSIDL_PROGRAM_FILES_COMMONX86, CSIDL_PROFILE,        CSIDL_APPDATA,
    CSIDL_LOCAL_APPDATA,      CSIDL_COMMON_APPDATA,      CSIDL_PERSONAL,
    CSIDL_MYPICTURES,         CSIDL_MYMUSIC,             CSIDL_MYVIDEO,
    CSIDL_DESKTOPDIRECTORY,   CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_COMMON_DOCUMENTS,
    CSIDL_COMMON_PICTURES,    CSIDL_COMMON_MUSIC,        CSIDL_COMMON_VIDEO,
    CSIDL_FAVORITES,          CSIDL_COMMON_FAVORITES,    CSIDL_STARTMENU,
    CSIDL_COMMON_STARTMENU,   CSIDL_TEMPLATES,           CSIDL_COMMON_TEMPLATES,
    CSIDL_INTERNET_CACHE,     CSIDL_COOKIES,             CSIDL_HISTORY,
    CSIDL_RECENT,             CSIDL_SENDTO,              CSIDL_NETHOOD,
    CSIDL_PRINTHOOD,          CSIDL_ADMINTOOLS,
};

// Windows' own folders: nothing below them is a program's own folder either.
const int kSystemFolders[] = {CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_SYSTEMX86, CSIDL_FONTS};

std::vector<std::string> resolved(const int* csidls, std::size_t count) {
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string folder = specialFolderPath(csidls[i]);
        if (!folder.empty()) folders.push_back(folder);
    }
    return folders;
}

std::vector<std::string> guardedFolders() {
    std::vector<std::string> folders = resolved(kGuardedFolders, std::size(kGuardedFolders));
    // A 32-bit program on 64-bit Windows is told "Program Files (x86)"; the other one is only named
    // by the environment.
    wchar_t native[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ProgramW6432", native, MAX_PATH);
    if (length > 0 && length < MAX_PATH) folders.push_back(narrow(native));
    return folders;
}

// Empty when Windows cannot make a full path of it.
std::string fullPath(const std::string& folder) {
    const std::wstring wide = widen(folder);
    wchar_t full[MAX_PATH * 2] = {};
    const DWORD length = ::GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
    if (length == 0 || length >= MAX_PATH * 2) return std::string();
    wchar_t longer[MAX_PATH * 2] = {};
    const DWORD longLength = ::GetLongPathNameW(full, longer, MAX_PATH * 2);
    return narrow(longLength > 0 && longLength < MAX_PATH * 2 ? longer : full);
}

bool holdsExecutable(const std::string& folder, const std::vector<const char*>& executables) {
    for (const char* executable : executables) {
        const DWORD attributes = fileAttributes(folder + "\\" + executable);
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    }
    return false;
}

} // namespace

bool isFolderSafeToWalk(const std::string& folder) {
    // Judged before it is made full: a relative path would otherwise become one below the
    // program's own working folder.
    if (!isAbsoluteFolderPath(folder)) return false;
    const std::string full = fullPath(folder);
    return !full.empty() &&
           isFolderSafeToWalk(full, guardedFolders(), resolved(kSystemFolders, std::size(kSystemFolders)));
}

std::vector<std::string> usableInstallDirectories(const std::vector<std::string>& candidates,
                                                  const std::vector<const char*>& executables) {
    std::vector<std::string> usable;
    for (const std::string& candidate : candidates)
        if (isFolderSafeToWalk(candidate) && holdsExecutable(normalisedFolderPath(candidate), executables))
            usable.push_back(candidate);
    return usable;
}
