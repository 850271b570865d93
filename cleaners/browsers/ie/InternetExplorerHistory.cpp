/*
 * Internet Explorer's history, passwords, Most Popular Sites and last-session tasks, each a fixed
 * run of registry deletions and folder clears. History and passwords also reach MSN Explorer's
 * Protected Storage items, and history also clears Maxthon and AOL Explorer.
 */
#include "cleaners/browsers/ie/InternetExplorerHistory.h"

#include "cleaners/browsers/ie/IeFamilyBrowsers.h"
#include "cleaners/browsers/ie/IeProtectedStorage.h"
#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

const char kInternetExplorer[] = "Software\\Microsoft\\Internet Explorer";

} // namespace

void clearIeHistory(Cleaner& cleaner) {
    CleanEffects& effects = cleaner.effects();
    effects.clearUrlHistory();
    const std::string ie = kInternetExplorer;
    effects.deleteKey(HKEY_CURRENT_USER, ie + "\\TypedURLs");
    // Only the remembered save and download folders go; their keys stay.
    effects.deleteValue(ie + "\\Main", "Save Directory");
    effects.deleteValue(ie, "Download Directory");
    const std::string history = specialFolderPath(CSIDL_HISTORY);
    cleaner.clearFolderTree(history, true, CSIDL_HISTORY);
    clearAutoCompleteStore(cleaner);
    // It decides each item by the ie.passwords and ie.history options, so calling it from both
    // tasks removes only what those options allow.
    clearMsnStoredItems(cleaner);
    clearMaxthon(cleaner);
    clearAolExplorer(cleaner);
}

void clearIePasswords(Cleaner& cleaner) {
    cleaner.effects().deleteKeyTree(HKEY_CURRENT_USER, std::string(kInternetExplorer) + "\\IntelliForms");
    clearMsnStoredItems(cleaner);
}

void clearIeMostPopularSites(Cleaner& cleaner) {
    cleaner.effects().deleteValue(std::string(kInternetExplorer) + "\\TabbedBrowsing\\NewTabPage", "MFV");
}

void clearIeLastSession(Cleaner& cleaner) {
    // The session that is open now ("Recovery\Active") is not touched.
    for (const char* folder : {"\\Microsoft\\Internet Explorer\\Recovery\\Last Active",
                               "\\Microsoft\\Internet Explorer\\Recovery\\High\\Active",
                               "\\Microsoft\\Internet Explorer\\Recovery\\High\\Last Active"}) {
        const std::string path = specialFolderPath(CSIDL_LOCAL_APPDATA, folder);
        // An unresolved local application-data folder gives an empty path, which is skipped rather
        // than cleared.
        if (!path.empty()) cleaner.removeFilesBySuffix(path, ".dat", true);
    }
}
