#include "cleaners/browsers/safari/SafariFolders.h"

#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

FolderList folderAndSubfolders(Cleaner& cleaner, const std::string& folder) {
    FolderList folders;
    if (folder.empty()) return folders;
    folders.push_back(folder);
    cleaner.listSubfolders(folder, folders);
    return folders;
}

} // namespace

FolderList safariAppFolders(Cleaner& cleaner) {
    return folderAndSubfolders(cleaner, specialFolderPath(CSIDL_APPDATA, "\\Apple Computer\\Safari"));
}

FolderList safariLocalFolders(Cleaner& cleaner) {
    return folderAndSubfolders(cleaner, specialFolderPath(CSIDL_LOCAL_APPDATA, "\\Apple Computer\\Safari"));
}

FolderList safariPreferenceFolders(Cleaner& cleaner) {
    return folderAndSubfolders(cleaner,
                               specialFolderPath(CSIDL_APPDATA, "\\Apple Computer\\Safari\\Preferences"));
}
