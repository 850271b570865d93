// The search boxes of browser toolbars, the recent lists of Office, Paint, WordPad, Media Player
// and Acrobat: registry keys of the current user, and the folders some of them keep beside.
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/system/ApplicationHistoryRules.h"
#include "cleaners/system/RegistrySubkeys.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/FileFind.h"

#include <shlobj.h>

namespace {

const bool kShredAllowed = true;

void clearAppDataFolder(Cleaner& cleaner, const std::string& relative) {
    const std::string folder = specialFolderPath(CSIDL_APPDATA, relative);
    if (!folder.empty()) cleaner.clearFolderTree(folder, kShredAllowed);
}

void deleteUserKeyTree(Cleaner& cleaner, const std::string& path) {
    cleaner.effects().deleteKeyTree(HKEY_CURRENT_USER, path);
}

} // namespace

void appsToolbarSearch(Cleaner& cleaner) {
    const std::string navClientHistory = "Software\\Google\\NavClient\\1.1\\History";
    CleanEffects& effects = cleaner.effects();
    effects.deleteKey(HKEY_CURRENT_USER, navClientHistory);
    effects.deleteKey(HKEY_LOCAL_MACHINE, navClientHistory);
    effects.deleteKey(HKEY_CURRENT_USER, "Software\\Yahoo\\Companion\\SearchHistory");
    effects.deleteValue("Software\\Microsoft\\MSN Apps\\SearchBox", "History");
    clearAppDataFolder(cleaner, "\\Google\\Local Search History");
}

void appsOfficeMru(Cleaner& cleaner) {
    // Office's own "Welcome to ..." shortcuts and whatever else the folder holds stay.
    const std::string recent = specialFolderPath(CSIDL_APPDATA, "\\Microsoft\\Office\\Recent");
    if (!recent.empty())
        cleaner.removePickedEntries(
            recent,
            [](const FileFindEntry& entry) {
                return !entry.isDirectory() && isOfficeRecentShortcut(entry.name);
            },
            kShredAllowed);
    const std::string office = "Software\\Microsoft\\Office";
    for (const OfficeRegistryStep& step : officeRegistrySteps()) {
        if (step.belowEachOfficeKey)
            deleteChildOfEachSubkey(cleaner, office, step.path);
        else
            deleteUserKeyTree(cleaner, step.path);
    }
    // The lists of each account signed in to Office ("LiveId_...", "ADAL_...", "AD_...").
    for (const std::string& version : subkeyPathsOf(office))
        for (const std::string& program : officeRecentListPrograms())
            for (const std::string& list : officeRecentLists())
                deleteChildOfEachSubkey(cleaner, version + "\\" + program + "\\User MRU", list);
}

void appsMediaPlayer(Cleaner& cleaner) {
    deleteUserKeyTree(cleaner, "Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList");
    deleteUserKeyTree(cleaner, "Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList");
}

void appsAcrobatReaderRecent(Cleaner& cleaner) {
    deleteChildOfEachSubkey(cleaner, "Software\\Adobe\\Acrobat Reader", "AVGeneral\\cRecentFiles");
    deleteChildOfEachSubkey(cleaner, "Software\\Adobe\\Acrobat Reader", "AVGeneral\\cRecentFolders");
}

void appsAcrobatRecent(Cleaner& cleaner) {
    deleteChildOfEachSubkey(cleaner, "Software\\Adobe\\Adobe Acrobat", "AVGeneral\\cRecentFiles");
    deleteChildOfEachSubkey(cleaner, "Software\\Adobe\\Adobe Acrobat", "AVGeneral\\cRecentFolders");
}
