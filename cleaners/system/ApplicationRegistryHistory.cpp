// The search boxes of browser toolbars, the recent lists of Office, Paint, WordPad, Media Player
// and Acrobat: registry keys of the current user, and the folders some of them keep beside.
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/system/ApplicationHistoryRules.h"
#include "cleaners/system/RegistrySubkeys.h"
#include "engine/RegistryRemoval.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

const bool kShredAllowed = true;

void clearAppDataFolder(Cleaner& cleaner, const std::string& relative) {
    const std::string folder = specialFolderPath(CSIDL_APPDATA, relative);
    if (!folder.empty()) cleaner.clearFolderTree(folder, kShredAllowed);
}

void deleteUserKeyTree(const std::string& path) {
    registry_removal::deleteKeyTree(HKEY_CURRENT_USER, path);
}

} // namespace

void appsToolbarSearch(Cleaner& cleaner) {
    const std::string navClientHistory = "Software\\Google\\NavClient\\1.1\\History";
    registry_removal::deleteKey(HKEY_CURRENT_USER, navClientHistory);
    registry_removal::deleteKey(HKEY_LOCAL_MACHINE, navClientHistory);
    registry_removal::deleteKey(HKEY_CURRENT_USER, "Software\\Yahoo\\Companion\\SearchHistory");
    registry_removal::deleteValue("Software\\Microsoft\\MSN Apps\\SearchBox", "History");
    clearAppDataFolder(cleaner, "\\Google\\Local Search History");
}

void appsOfficeMru(Cleaner& cleaner) {
    clearAppDataFolder(cleaner, "\\Microsoft\\Office\\Recent");
    for (const OfficeRegistryStep& step : officeRegistrySteps()) {
        if (step.belowEachOfficeKey)
            deleteChildOfEachSubkey("Software\\Microsoft\\Office", step.path);
        else
            deleteUserKeyTree(step.path);
    }
}

void appsMediaPlayer(Cleaner&) {
    deleteUserKeyTree("Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList");
    deleteUserKeyTree("Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList");
}

void appsAcrobatReaderRecent(Cleaner&) {
    deleteChildOfEachSubkey("Software\\Adobe\\Acrobat Reader", "AVGeneral\\cRecentFiles");
}

void appsAcrobatRecent(Cleaner&) {
    deleteChildOfEachSubkey("Software\\Adobe\\Adobe Acrobat", "AVGeneral\\cRecentFiles");
}
