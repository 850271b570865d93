#include "cleaners/browsers/MozillaProfiles.h"

#include "engine/RegistryRemoval.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

const char kMozillaInstallKey[] = "Software\\mozilla.org\\Mozilla";
const char kNetscapeInstallKey[] = "Software\\Netscape\\Netscape Installer";

// Empty when the special folder is not resolved: the relative part alone would name a folder
// below the root of the current drive.
std::string underSpecialFolder(int csidl, const char* relative) {
    const std::string base = specialFolderPath(csidl);
    return base.empty() ? std::string() : base + relative;
}

FolderList deepWithInstallDirectories(Cleaner& cleaner, const std::string& root, const char* installKey) {
    FolderList folders;
    cleaner.listSubfoldersRecursive(root, folders);
    FolderList installDirectories;
    registry_removal::readInstallDirectories(installKey, installDirectories);
    for (const std::string& directory : installDirectories) cleaner.listSubfoldersRecursive(directory, folders);
    return folders;
}

FolderList rootThen(const std::string& root, FolderList rest) {
    if (!root.empty()) rest.insert(rest.begin(), root);
    return rest;
}

} // namespace

std::string firefoxProfilesRoot() {
    return underSpecialFolder(CSIDL_APPDATA, "\\Mozilla\\Firefox\\Profiles");
}

std::string firefoxLocalProfilesRoot() {
    return underSpecialFolder(CSIDL_LOCAL_APPDATA, "\\Mozilla\\Firefox\\Profiles");
}

std::string mozillaProfilesRoot() {
    return underSpecialFolder(CSIDL_APPDATA, "\\Mozilla\\Profiles");
}

std::string netscapeProfilesRoot() {
    return underSpecialFolder(CSIDL_APPDATA, "\\Netscape\\Nsb\\Profiles");
}

FolderList firefoxDeepFolders(Cleaner& cleaner) {
    FolderList folders;
    cleaner.listSubfoldersRecursive(firefoxProfilesRoot(), folders);
    return folders;
}

FolderList firefoxProfileFolders(Cleaner& cleaner) {
    FolderList folders;
    cleaner.listSubfolders(firefoxProfilesRoot(), folders);
    return folders;
}

FolderList firefoxRootAndProfileFolders(Cleaner& cleaner) {
    return rootThen(firefoxProfilesRoot(), firefoxProfileFolders(cleaner));
}

FolderList firefoxCacheProfileFolders(Cleaner& cleaner) {
    FolderList folders = firefoxProfileFolders(cleaner);
    cleaner.listSubfolders(firefoxLocalProfilesRoot(), folders);
    return folders;
}

FolderList mozillaDeepFolders(Cleaner& cleaner) {
    return deepWithInstallDirectories(cleaner, mozillaProfilesRoot(), kMozillaInstallKey);
}

FolderList mozillaRootAndDeepFolders(Cleaner& cleaner) {
    return rootThen(mozillaProfilesRoot(), mozillaDeepFolders(cleaner));
}

FolderList netscapeDeepFolders(Cleaner& cleaner) {
    return deepWithInstallDirectories(cleaner, netscapeProfilesRoot(), kNetscapeInstallKey);
}

FolderList netscapeRootAndDeepFolders(Cleaner& cleaner) {
    return rootThen(netscapeProfilesRoot(), netscapeDeepFolders(cleaner));
}
