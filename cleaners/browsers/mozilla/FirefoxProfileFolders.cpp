#include "cleaners/browsers/mozilla/FirefoxProfileFolders.h"

#include "cleaners/browsers/folders/UserBrowserFolders.h"
#include "cleaners/browsers/mozilla/FirefoxProfilesIni.h"
#include "cleaners/browsers/mozilla/MozillaProfiles.h"
#include "engine/effects/EffectItems.h"
#include "engine/guard/FolderGuardRules.h"
#include "engine/files/InstallDirectories.h"
#include "engine/process/ProcessGuardWindows.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/File.h"
#include "framework/MessagePump.h"

#include <shlobj.h>

#include <algorithm>

namespace {

struct Profile {
    std::string roaming;
    std::string local;
};

// Empty when missing or unreadable; one too large to be a real list of profiles stays unread and
// is reported, the profiles below the Profiles folders still being found.
std::string readProfilesIni(Cleaner& cleaner, const std::string& path) {
    File file;
    std::string text;
    if (!file.openRead(path, File::Share::ReadWrite)) return text;
    if (file.readWhole(text) == File::WholeRead::tooLarge)
        cleaner.effects().reportStayed(fileItem(path, 0), tooLargeToReadText());
    return text;
}

bool isFolder(const std::string& path) {
    const DWORD attributes = fileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool sameFolder(const std::string& a, const std::string& b) {
    return isSameOrAbove(a, b) && isSameOrAbove(b, a);
}

// The name of a profile folder below a Profiles root, for its twin below the other root.
std::string lastComponent(const std::string& path) {
    return path.substr(path.rfind('\\') + 1);
}

std::vector<Profile> listedProfiles(Cleaner& cleaner, const FirefoxBrowser& browser) {
    std::vector<Profile> profiles;
    const std::string roamingBase = specialFolderPath(CSIDL_APPDATA, browser.folder);
    if (roamingBase.empty()) return profiles;
    const std::string localBase = specialFolderPath(CSIDL_LOCAL_APPDATA, browser.folder);
    for (const ProfilesIniEntry& entry :
         parseProfilesIni(readProfilesIni(cleaner, roamingBase + "\\profiles.ini"))) {
        if (entry.relative) {
            const std::string roaming = profileFolderBelow(roamingBase, entry.path);
            if (!roaming.empty()) profiles.push_back({roaming, profileFolderBelow(localBase, entry.path)});
        } else if (isFolderSafeToWalk(entry.path)) {
            const std::string folder = normalisedFolderPath(entry.path);
            profiles.push_back({folder, folder});
        }
    }
    return profiles;
}

std::vector<Profile> everyProfile(Cleaner& cleaner, const FirefoxBrowser& browser) {
    std::vector<Profile> profiles = listedProfiles(cleaner, browser);
    const std::string roamingRoot = firefoxProfilesRoot(browser);
    const std::string localRoot = firefoxLocalProfilesRoot(browser);
    FolderList found;
    cleaner.listSubfolders(roamingRoot, found);
    for (const std::string& roaming : found)
        profiles.push_back(
            {roaming, localRoot.empty() ? std::string() : localRoot + "\\" + lastComponent(roaming)});
    found.clear();
    cleaner.listSubfolders(localRoot, found);
    for (const std::string& local : found)
        profiles.push_back(
            {roamingRoot.empty() ? std::string() : roamingRoot + "\\" + lastComponent(local), local});
    // The user's Firefox profiles (a portable Firefox's) keep their caches in the profile itself;
    // the family's first row, Firefox, cleans them.
    if (&browser == &kFirefoxBrowsers[0])
        for (const std::string& folder : userBrowserFolders(cleaner, BrowserFolderKind::firefox))
            profiles.push_back({folder, folder});
    return profiles;
}

// How long a clean waits, once, for a Firefox that has no window left to let go of its profiles.
const DWORD kShutdownWaitMs = 5000;
const DWORD kShutdownPollMs = 100;

std::string lockFileOf(const Profile& profile) {
    return profile.roaming.empty() ? std::string() : profile.roaming + "\\parent.lock";
}

bool inUse(const Profile& profile) {
    const std::string lock = lockFileOf(profile);
    return !lock.empty() && heldWithoutSharing(lock);
}

// Firefox that has just lost its last window (closed by the process guard, or by the user before
// the browser-close watch cleans) still writes its session and databases and holds its profiles
// for a moment. While no Firefox window is visible, the lock files are waited for, a bounded
// while; one shown by a Firefox the user keeps open ends the wait at once. Every Firefox task of a
// clean asks: the first waits, and a Firefox that kept its lock through that wait is not waited
// for again by the others. The window keeps painting meanwhile.
void waitForFirefoxToLeave(Cleaner& cleaner, const FirefoxBrowser& browser,
                           const std::vector<Profile>& profiles) {
    if (std::none_of(profiles.begin(), profiles.end(), inUse)) return;
    if (!cleaner.firstTimeThisRun(std::string("wait for a closing ") + browser.programName)) return;
    for (DWORD waited = 0; waited < kShutdownWaitMs; waited += kShutdownPollMs) {
        if (std::none_of(profiles.begin(), profiles.end(), inUse)) return;
        if (findWindowOf(ListVisibleWindows(), {browser.programName, browser.executable})) return;
        sleepAnsweringPaints(kShutdownPollMs);
    }
}

FolderList existingFolders(const std::vector<Profile>& profiles) {
    FolderList folders;
    for (const Profile& profile : profiles)
        for (const std::string& folder : {profile.roaming, profile.local})
            if (!folder.empty() && isFolder(folder)) folders.push_back(folder);
    return joinedWithoutDuplicates({}, folders);
}

FolderList foldersInUse(const std::vector<Profile>& profiles) {
    std::vector<Profile> held;
    for (const Profile& profile : profiles)
        if (inUse(profile)) held.push_back(profile);
    return existingFolders(held);
}

} // namespace

FolderList everyFirefoxProfileFolder(Cleaner& cleaner, const FirefoxBrowser& browser) {
    const std::vector<Profile> profiles = everyProfile(cleaner, browser);
    waitForFirefoxToLeave(cleaner, browser, profiles);
    const FolderList held = foldersInUse(profiles);
    for (const std::string& folder : held)
        cleaner.effects().reportStayed(folderItem(folder),
                                       std::string("skipped: ") + browser.programName + " is running");
    return withoutFoldersInUse(existingFolders(profiles), held);
}

FolderList firefoxFoldersInUse(Cleaner& cleaner, const FirefoxBrowser& browser) {
    return foldersInUse(everyProfile(cleaner, browser));
}

FolderList withoutFoldersInUse(const FolderList& folders, const FolderList& inUse) {
    FolderList kept;
    for (const std::string& folder : folders)
        if (std::none_of(inUse.begin(), inUse.end(),
                         [&](const std::string& held) { return isSameOrAbove(held, folder); }))
            kept.push_back(folder);
    return kept;
}

FolderList joinedWithoutDuplicates(const FolderList& folders, const FolderList& extra) {
    FolderList joined = folders;
    for (const std::string& folder : extra)
        if (std::none_of(joined.begin(), joined.end(),
                         [&](const std::string& known) { return sameFolder(known, folder); }))
            joined.push_back(folder);
    return joined;
}
