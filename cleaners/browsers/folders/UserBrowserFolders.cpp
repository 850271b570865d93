#include "cleaners/browsers/folders/UserBrowserFolders.h"

#include "cleaners/browsers/chromium/ChromiumProfiles.h"
#include "cleaners/browsers/folders/BrowserFoldersFile.h"
#include "engine/effects/EffectItems.h"
#include "engine/guard/FolderGuard.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>

namespace {

bool isFile(const std::string& path) {
    const DWORD attributes = fileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isPlainFolder(const std::string& path) {
    const DWORD attributes = fileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Subfolders that are no links, by their full paths.
FolderList plainSubfolders(const std::string& folder) {
    FolderList folders;
    FileFind find(folder);
    for (FileFindEntry entry; find.next(entry);)
        if (entry.isDirectory() && !entry.isReparsePoint()) folders.push_back(entry.path);
    return folders;
}

bool holdsChromiumProfile(const std::string& userData) {
    const FolderList folders = plainSubfolders(userData);
    return std::any_of(folders.begin(), folders.end(),
                       [](const std::string& folder) { return isFile(folder + "\\Preferences"); });
}

// A running Chromium browser holds "lockfile" in its user-data folder: the one above a single
// profile, or the profile itself for a browser whose profile has no "User Data" above it (Opera's).
// (A running Firefox's "parent.lock" is the Firefox tasks' own concern: they wait for a closing
// Firefox to let go of it.)
bool chromiumLockHeld(const BrowserFolder& folder) {
    if (heldAgainstWriting(folder.path + "\\lockfile")) return true;
    return folder.kind == BrowserFolderKind::chromiumProfile &&
           heldAgainstWriting(folder.path.substr(0, folder.path.rfind('\\')) + "\\lockfile");
}

std::string programFolderRefusal(const std::string& folder, const std::string& programFolder) {
    if (programFolder.empty()) return std::string();
    if (isSameOrAbove(folder, programFolder)) return "holds or is this program's folder";
    if (isBelow(folder, programFolder)) return "inside this program's folder";
    return std::string();
}

// The profile folders a portable package keeps: "<package>\Data\profile" and, for a browser
// started with its profile beside it, "<package>\profile".
void addPackageProfiles(const std::string& packages, const std::string& programFolder, BrowserFolders& found,
                        const BrowserFolders& known) {
    for (const std::string& package : plainSubfolders(packages))
        for (const char* relative : {"\\Data\\profile", "\\profile"}) {
            const std::string folder = package + relative;
            // No step of the way is a link: an offer never leads off the drive's own folders.
            if (!isPlainFolder(folder) || !isPlainFolder(folder.substr(0, folder.rfind('\\')))) continue;
            BrowserFolderKind kind = BrowserFolderKind::firefox;
            if (!browserFolderRefusal(folder, programFolder, kind).empty()) continue;
            const auto same = [&](const BrowserFolder& other) {
                return sameBrowserFolder(other.path, folder);
            };
            if (std::none_of(known.begin(), known.end(), same) &&
                std::none_of(found.begin(), found.end(), same))
                found.push_back({kind, folder});
        }
}

} // namespace

bool recogniseBrowserFolder(const std::string& folder, BrowserFolderKind& kind) {
    if (!isPlainFolder(folder)) return false;
    if (isFile(folder + "\\prefs.js") || isFile(folder + "\\places.sqlite")) {
        kind = BrowserFolderKind::firefox;
        return true;
    }
    if (isFile(folder + "\\Preferences")) {
        kind = BrowserFolderKind::chromiumProfile;
        return true;
    }
    if (isFile(folder + "\\Local State") && holdsChromiumProfile(folder)) {
        kind = BrowserFolderKind::chromiumUserData;
        return true;
    }
    return false;
}

std::string browserFolderRefusal(const std::string& folder, const std::string& programFolder,
                                 BrowserFolderKind& kind) {
    const std::string pathProblem = browserFolderPathProblem(folder);
    if (!pathProblem.empty()) return pathProblem;
    // Its own folder first: the guard refuses it too, in the guard's words, but this page says
    // which of the two it is.
    const std::string own = programFolderRefusal(folder, programFolder);
    if (!own.empty()) return own;
    const FolderVerdict verdict = judgeFolderToWalk(folder);
    if (verdict.refused()) return verdict.reason();
    if (!recogniseBrowserFolder(folder, kind))
        return "no Firefox profile, Chromium user data folder or Chromium profile";
    return std::string();
}

FolderList userBrowserFolders(Cleaner& cleaner, BrowserFolderKind kind) {
    const std::string& programFolder = cleaner.options().programFolder;
    FolderList folders;
    if (programFolder.empty()) return folders;
    const BrowserFoldersFile list = readBrowserFolders(programFolder);
    if (list.read == BrowserFoldersRead::unreadable || list.read == BrowserFoldersRead::broken) {
        if (cleaner.firstTimeThisRun("browser folders unread"))
            cleaner.effects().reportStayed(fileItem(browserFoldersFilePath(programFolder), 0),
                                           "its browser folders stay: the list is " + list.problem);
        return folders;
    }
    for (const BrowserFolder& folder : list.folders) {
        if (folder.kind != kind || fileAttributes(folder.path) == INVALID_FILE_ATTRIBUTES) continue;
        std::string refusal = programFolderRefusal(folder.path, programFolder);
        BrowserFolderKind found = folder.kind;
        if (refusal.empty() && (!recogniseBrowserFolder(folder.path, found) || found != folder.kind))
            refusal = std::string("no longer a ") + browserFolderKindLabel(folder.kind);
        if (refusal.empty() && folder.kind != BrowserFolderKind::firefox && chromiumLockHeld(folder))
            refusal = "skipped: a running browser holds it";
        if (!refusal.empty()) {
            cleaner.effects().reportStayed(folderItem(folder.path), refusal);
            continue;
        }
        if (cleaner.mayWalk(folder.path)) folders.push_back(folder.path);
    }
    return folders;
}

FolderList userChromiumProfiles(Cleaner& cleaner) {
    FolderList profiles;
    for (const std::string& userData : userBrowserFolders(cleaner, BrowserFolderKind::chromiumUserData))
        for (const std::string& profile : chromiumProfilesIn(cleaner, userData))
            profiles.push_back(profile);
    for (const std::string& profile : userBrowserFolders(cleaner, BrowserFolderKind::chromiumProfile))
        profiles.push_back(profile);
    return profiles;
}

BrowserFolders portableBrowserFolders(const std::string& programFolder, const BrowserFolders& known) {
    BrowserFolders found;
    if (programFolder.size() < 3 || programFolder[1] != ':') return found;
    addPackageProfiles(programFolder.substr(0, 2) + "\\PortableApps", programFolder, found, known);
    const std::size_t last = programFolder.rfind('\\');
    if (last != std::string::npos && last > 2)
        addPackageProfiles(programFolder.substr(0, last), programFolder, found, known);
    return found;
}
