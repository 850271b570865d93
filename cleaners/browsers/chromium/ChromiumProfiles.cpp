#include "cleaners/browsers/chromium/ChromiumProfiles.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

bool holdsPreferences(const std::string& folder) {
    const DWORD attributes = fileAttributes(folder + "\\Preferences");
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

FolderList chromiumProfiles(Cleaner& cleaner, const char* userData) {
    const std::string root = specialFolderPath(CSIDL_LOCAL_APPDATA, userData);
    if (root.empty()) return {};
    const std::string defaultProfile = root + "\\Default";
    FolderList profiles;
    if (!isLink(defaultProfile)) profiles.push_back(defaultProfile);
    FolderList folders;
    cleaner.listSubfolders(root, folders); // links are not listed
    for (const std::string& folder : folders)
        if (folder != defaultProfile && holdsPreferences(folder)) profiles.push_back(folder);
    return profiles;
}
