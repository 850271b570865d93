/*
 * Builds the folder lists that the Mozilla-family tasks walk. Firefox lists come from the profile
 * roots below the roaming and local application data folders, minus the folders a running Firefox
 * holds. Mozilla and Netscape lists join a recursive walk of their profile root to recursive walks
 * below the install directories that the registry records and that pass usableInstallDirectories.
 * Each call reads the file system and the registry again, so nothing is carried over between
 * tasks.
 */
#include "cleaners/browsers/mozilla/MozillaProfiles.h"

#include "cleaners/browsers/mozilla/FirefoxProfileFolders.h"
#include "engine/files/InstallDirectories.h"
#include "engine/registry/RegistryRemoval.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

const char kMozillaInstallKey[] = "Software\\mozilla.org\\Mozilla";
const char kNetscapeInstallKey[] = "Software\\Netscape\\Netscape Installer";
// The executables an install directory must hold: Netscape 6 (netscp6.exe), 7 (netscp.exe) and 8
// and later (netscape.exe) record their folders under the same key.
const std::vector<const char*> kMozillaExecutables = {"mozilla.exe"};
const std::vector<const char*> kNetscapeExecutables = {"netscp6.exe", "netscp.exe", "netscape.exe"};

// Empty when the special folder is not resolved: the relative part alone would name a folder
// below the root of the current drive.
std::string underSpecialFolder(int csidl, const char* relative) {
    const std::string base = specialFolderPath(csidl);
    return base.empty() ? std::string() : base + relative;
}

FolderList deepWithInstallDirectories(Cleaner& cleaner, const std::string& root, const char* installKey,
                                      const std::vector<const char*>& executables) {
    FolderList folders;
    cleaner.listSubfoldersRecursive(root, folders);
    FolderList recorded;
    registry_removal::readInstallDirectories(installKey, recorded);
    // Only recorded directories that hold one of the executables remain. Their subfolders are
    // appended after those of the profile root, so the profile folders come first.
    for (const std::string& directory : usableInstallDirectories(recorded, executables))
        cleaner.listSubfoldersRecursive(directory, folders);
    return folders;
}

// Prepends the root unless it is empty, so an unresolved special folder adds no entry to the list.
FolderList rootThen(const std::string& root, FolderList rest) {
    if (!root.empty()) rest.insert(rest.begin(), root);
    return rest;
}

} // namespace

std::string firefoxProfilesRoot(FirefoxRow browser) {
    // No separator is added between the special folder and the row's folder, so that folder needs
    // its own leading backslash, as the literal Mozilla and Netscape roots below have.
    return underSpecialFolder(CSIDL_APPDATA, (std::string(browser.folder) + "\\Profiles").c_str());
}

std::string firefoxLocalProfilesRoot(FirefoxRow browser) {
    return underSpecialFolder(CSIDL_LOCAL_APPDATA, (std::string(browser.folder) + "\\Profiles").c_str());
}

std::string mozillaProfilesRoot() {
    return underSpecialFolder(CSIDL_APPDATA, "\\Mozilla\\Profiles");
}

std::string netscapeProfilesRoot() {
    return underSpecialFolder(CSIDL_APPDATA, "\\Netscape\\Nsb\\Profiles");
}

FolderList firefoxDeepFolders(Cleaner& cleaner, FirefoxRow browser) {
    FolderList folders;
    cleaner.listSubfoldersRecursive(firefoxProfilesRoot(browser), folders);
    // firefoxFoldersInUse is asked afresh on every call, so a browser started between two tasks is
    // taken into account by the later one.
    return withoutFoldersInUse(folders, firefoxFoldersInUse(cleaner, browser));
}

FolderList firefoxProfileFolders(Cleaner& cleaner, FirefoxRow browser) {
    FolderList folders;
    cleaner.listSubfolders(firefoxProfilesRoot(browser), folders);
    return withoutFoldersInUse(folders, firefoxFoldersInUse(cleaner, browser));
}

FolderList firefoxRootAndProfileFolders(Cleaner& cleaner, FirefoxRow browser) {
    return rootThen(firefoxProfilesRoot(browser), firefoxProfileFolders(cleaner, browser));
}

FolderList firefoxCacheProfileFolders(Cleaner& cleaner, FirefoxRow browser) {
    FolderList folders;
    cleaner.listSubfolders(firefoxProfilesRoot(browser), folders);
    // Roaming profile folders come before local ones, and both are filtered against the same set
    // of folders in use.
    cleaner.listSubfolders(firefoxLocalProfilesRoot(browser), folders);
    return withoutFoldersInUse(folders, firefoxFoldersInUse(cleaner, browser));
}

FolderList mozillaDeepFolders(Cleaner& cleaner) {
    return deepWithInstallDirectories(cleaner, mozillaProfilesRoot(), kMozillaInstallKey,
                                      kMozillaExecutables);
}

FolderList mozillaRootAndDeepFolders(Cleaner& cleaner) {
    // The recursive walk lists only folders below the root, so a file directly in the root is
    // reached only through this list.
    return rootThen(mozillaProfilesRoot(), mozillaDeepFolders(cleaner));
}

FolderList netscapeDeepFolders(Cleaner& cleaner) {
    return deepWithInstallDirectories(cleaner, netscapeProfilesRoot(), kNetscapeInstallKey,
                                      kNetscapeExecutables);
}

FolderList netscapeRootAndDeepFolders(Cleaner& cleaner) {
    return rootThen(netscapeProfilesRoot(), netscapeDeepFolders(cleaner));
}
