#include "cleaners/browsers/ie/IeFamilyBrowsers.h"

#include "cleaners/browsers/ie/IeRules.h"
#include "engine/run/Cleaner.h"
#include "engine/registry/RegistryRemoval.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

// Cuts the typed addresses of each folder's "Config.ini". A file that exists but cannot be opened
// ends the pass: Maxthon holds them all locked while it runs. The folders come from Maxthon's own
// setting, so each passes the folder guard first.
void cutTypedUrls(Cleaner& cleaner, const FolderList& folders) {
    for (const std::string& folder : folders) {
        if (!cleaner.mayWalk(folder)) continue;
        const std::string path = folder + "\\Config.ini";
        if (!fileExists(path)) continue;
        if (!cleaner.effects().editTextStore(path, typedUrlsSection)) return;
    }
}

// Each Maxthon folder with `below` appended; its trailing backslash gives a doubled one before
// the file names, which Windows reads as one.
FolderList withSubfolder(const FolderList& folders, const std::string& below) {
    FolderList result;
    for (const std::string& folder : folders)
        result.push_back(folder + below);
    return result;
}

} // namespace

void clearMaxthon(Cleaner& cleaner) {
    FolderList maxthon;
    registry_removal::readFolderValue("Software\\Maxthon2", maxthon);
    const std::string appData = specialFolderPath(CSIDL_APPDATA);
    if (!appData.empty()) maxthon.push_back(maxthonVirtualStoreFolder(appData));

    const FolderList data = withSubfolder(maxthon, "\\SharedAccount\\Data\\");
    for (const char* name : {"Dynamic.ini", "Form.dat", "History.dat", "LastSession.ini"})
        cleaner.removeFileInFolders(name, data);
    cutTypedUrls(cleaner, data);
    cutTypedUrls(cleaner, withSubfolder(maxthon, "\\SharedAccount\\Config\\"));
}

void clearAolExplorer(Cleaner& cleaner) {
    const std::string profiles = specialFolderPath(CSIDL_LOCAL_APPDATA, "\\Aol\\UserProfiles");
    cleaner.clearFolderTree(profiles, true);
}
