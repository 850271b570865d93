#include "cleaners/browsers/chromium/ChromiumProfiles.h"

#include "cleaners/browsers/folders/UserBrowserFolders.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "options/ChromiumBrowsers.h"

#include <shlobj.h>

namespace {

bool holdsPreferences(const std::string& folder) {
    const DWORD attributes = fileAttributes(folder + "\\Preferences");
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

FolderList chromiumProfilesIn(Cleaner& cleaner, const std::string& userDataFolder) {
    const std::string defaultProfile = userDataFolder + "\\Default";
    FolderList profiles;
    if (!isLink(defaultProfile)) profiles.push_back(defaultProfile);
    FolderList folders;
    cleaner.listSubfolders(userDataFolder, folders); // links are not listed
    for (const std::string& folder : folders)
        if (folder != defaultProfile && holdsPreferences(folder)) profiles.push_back(folder);
    return profiles;
}

FolderList chromiumProfiles(Cleaner& cleaner, const ChromiumBrowser& browser, bool forCache) {
    FolderList profiles;
    if (!browser.profileFolder) {
        const std::string root = specialFolderPath(CSIDL_LOCAL_APPDATA, browser.userData);
        if (!root.empty()) profiles = chromiumProfilesIn(cleaner, root);
    } else {
        std::vector<int> places = {CSIDL_APPDATA};
        if (forCache) places.push_back(CSIDL_LOCAL_APPDATA);
        for (int place : places) {
            const std::string root = specialFolderPath(place, browser.userData);
            if (root.empty()) continue;
            profiles.push_back(root);
            for (const std::string& profile : chromiumProfilesIn(cleaner, root))
                profiles.push_back(profile);
        }
    }
    // The user's Chromium folders are cleaned with Chrome's options, as one more of its profiles.
    if (std::string(browser.scope) == "chrome")
        for (const std::string& profile : userChromiumProfiles(cleaner))
            profiles.push_back(profile);
    return profiles;
}
