/*
 * Gathers the Opera folder lists from the user's roaming and local application data and from the
 * install directories last recorded under the Opera Software registry key. Every list function
 * rereads and refilters those directories. Only operaCacheFolders adds the local folder.
 */
#include "cleaners/browsers/opera/OperaFolders.h"

#include "engine/files/InstallDirectories.h"
#include "engine/registry/RegistryRemoval.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

std::string roamingOpera() {
    return specialFolderPath(CSIDL_APPDATA, "\\Opera");
}

std::string localOpera() {
    return specialFolderPath(CSIDL_LOCAL_APPDATA, "\\Opera");
}

// Only folders that hold Opera: the cache walk below them empties every "cache", "images",
// "icons" and "vps" folder it meets.
FolderList installDirectories() {
    FolderList recorded;
    registry_removal::readLastDirectories("Software\\Opera Software", recorded);
    return usableInstallDirectories(recorded, {"opera.exe"});
}

} // namespace

FolderList operaDeepFolders(Cleaner& cleaner) {
    FolderList folders;
    cleaner.listSubfoldersRecursive(roamingOpera(), folders);
    for (const std::string& install : installDirectories())
        cleaner.listSubfoldersRecursive(install, folders);
    return folders;
}

FolderList operaRootFolders(Cleaner& cleaner) {
    FolderList folders;
    const std::string roaming = roamingOpera();
    // An unresolved roaming folder adds no entry.
    if (!roaming.empty()) folders.push_back(roaming);
    const FolderList deep = operaDeepFolders(cleaner);
    // The root comes first and the deep folders after it, since the deep walk lists only what lies
    // below the root.
    folders.insert(folders.end(), deep.begin(), deep.end());
    return folders;
}

FolderList operaCacheFolders(Cleaner& cleaner) {
    FolderList folders;
    cleaner.listSubfoldersRecursive(roamingOpera(), folders);
    cleaner.listSubfoldersRecursive(localOpera(), folders);
    for (const std::string& install : installDirectories())
        cleaner.listSubfoldersRecursive(install, folders);
    return folders;
}
