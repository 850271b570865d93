#include "engine/platform/SpecialFolders.h"

#include "framework/Utf8.h"

#include <windows.h>
#include <shlobj.h>

std::string specialFolderPath(int csidl) {
    wchar_t buffer[MAX_PATH] = {};
    if (!::SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE)) return std::string();
    std::string path = narrow(buffer);
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

std::string specialFolderPath(int csidl, const std::string& relative) {
    const std::string folder = specialFolderPath(csidl);
    return folder.empty() ? folder : folder + relative;
}
