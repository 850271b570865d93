// The folders Windows fills for the current user: the Recent Items folder (without the jump
// lists Windows keeps inside it since Windows 7) and the temporary folders. Files in the temporary folders of
// local application data and of Windows are deleted without shredding even when shredding is on; the other
// two folders follow the shredding option.
#include "cleaners/system/WindowsHistory.h"
#include "cleaners/system/WindowsShellFileRules.h"
#include "cleaners/system/WindowsTempFolderRules.h"
#include "engine/run/Cleaner.h"
#include "engine/guard/FolderGuard.h"
#include "cleaners/browsers/ie/IeContainerFiles.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/FileFind.h"

#include <shlobj.h>

namespace {

const bool kShredAllowed = true;
const bool kNoShredding = false;

// The Temp folder beside the Internet history folder, then the index.dat files of what is left of
// it and of the history folder itself.
void clearTempBesideHistory(Cleaner& cleaner) {
    const std::string history = specialFolderPath(CSIDL_HISTORY);
    const std::string temp = tempBesideHistory(history);
    if (temp.empty()) return;
    cleaner.clearFolderTree(temp, kShredAllowed);
    FolderList remaining;
    cleaner.listSubfoldersRecursive(temp, remaining);
    if (cleaner.mayWalk(history, CSIDL_HISTORY)) remaining.push_back(history);
    clearIndexDatContent(cleaner, remaining);
}

void clearTempInLocalAppData(Cleaner& cleaner) {
    const std::string temp = tempInLocalAppData(specialFolderPath(CSIDL_LOCAL_APPDATA));
    cleaner.clearFolderTree(temp, kNoShredding);
}

void clearWindowsTemp(Cleaner& cleaner) {
    const std::string temp = specialFolderPath(CSIDL_WINDOWS, "\\Temp");
    cleaner.clearFolderTree(temp, kNoShredding, kWindowsTempOwner);
}

} // namespace

std::string recentItemsFolder() {
    return specialFolderPath(CSIDL_APPDATA, "\\Microsoft\\Windows\\Recent");
}

void windowsRecentItems(Cleaner& cleaner) {
    // Where Windows keeps it since Vista this is the Recent folder itself, so the task owns it.
    // Its jump-list folders hold Explorer's Quick Access pins: the jump-lists option's to judge.
    cleaner.removePickedEntries(
        recentItemsFolder(),
        [](const FileFindEntry& entry) { return !(entry.isDirectory() && isJumpListFolderName(entry.name)); },
        kShredAllowed, CSIDL_RECENT);
}

void windowsTempFolders(Cleaner& cleaner) {
    clearTempBesideHistory(cleaner);
    clearTempInLocalAppData(cleaner);
    clearWindowsTemp(cleaner);
}
