#include "cleaners/browsers/ChromeTasks.h"

#include "engine/Cleaner.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

const char kDefaultProfile[] = "\\Google\\Chrome\\User Data\\Default";

std::string defaultProfile(const std::string& below = std::string()) {
    return specialFolderPath(CSIDL_LOCAL_APPDATA, kDefaultProfile + below);
}

FolderList profileFolders() {
    const std::string profile = defaultProfile();
    return profile.empty() ? FolderList() : FolderList{profile};
}

} // namespace

void chromeHistory(Cleaner& cleaner) {
    const FolderList folders = profileFolders();
    for (const char* name :
         {"Visited Links", "History", "Archived History", "Current Session", "Current Tabs"})
        cleaner.removeFileInFolders(name, folders);
    // The monthly full-text indexes, "History Index 2024-01" and so on.
    cleaner.removeFilesByPrefix(defaultProfile(), "History Index ", 1, true);
}

void chromeCache(Cleaner& cleaner) {
    const FolderList folders = profileFolders();
    for (const char* name : {"Thumbnails", "History Provider Cache", "Favicons"})
        cleaner.removeFileInFolders(name, folders);
    cleaner.clearFolderTree(defaultProfile("\\Cache"), true);
    cleaner.clearFolderTree(defaultProfile("\\Local Storage"), true);
}

void chromeCookies(Cleaner& cleaner) {
    cleaner.removeFileInFolders("Cookies", profileFolders());
}

void chromePasswords(Cleaner& cleaner) {
    cleaner.removeFileInFolders("Web Data", profileFolders());
}
