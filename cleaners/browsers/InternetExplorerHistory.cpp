#include "cleaners/browsers/InternetExplorerHistory.h"

#include "cleaners/browsers/IeFamilyBrowsers.h"
#include "cleaners/browsers/IeProtectedStorage.h"
#include "cleaners/browsers/UrlHistory.h"
#include "engine/Cleaner.h"
#include "engine/RegistryRemoval.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

const char kInternetExplorer[] = "Software\\Microsoft\\Internet Explorer";

} // namespace

void clearIeHistory(Cleaner& cleaner) {
    clearUrlHistory();
    const std::string ie = kInternetExplorer;
    registry_removal::deleteKey(HKEY_CURRENT_USER, ie + "\\TypedURLs");
    registry_removal::deleteValue(ie + "\\Main", "Save Directory");
    registry_removal::deleteValue(ie, "Download Directory");
    const std::string history = specialFolderPath(CSIDL_HISTORY);
    if (!history.empty()) cleaner.clearFolderTree(history, true);
    clearAutoCompleteStore();
    clearMsnStoredItems(cleaner.options());
    clearMaxthon(cleaner);
    clearAolExplorer(cleaner);
}

void clearIePasswords(Cleaner& cleaner) {
    registry_removal::deleteKeyTree(HKEY_CURRENT_USER, std::string(kInternetExplorer) + "\\IntelliForms");
    clearMsnStoredItems(cleaner.options());
}

void clearIeMostPopularSites(Cleaner&) {
    registry_removal::deleteValue(std::string(kInternetExplorer) + "\\TabbedBrowsing\\NewTabPage", "MFV");
}

void clearIeLastSession(Cleaner& cleaner) {
    // The session that is open now ("Recovery\Active") is not touched.
    for (const char* folder : {"\\Microsoft\\Internet Explorer\\Recovery\\Last Active",
                               "\\Microsoft\\Internet Explorer\\Recovery\\High\\Active",
                               "\\Microsoft\\Internet Explorer\\Recovery\\High\\Last Active"}) {
        const std::string path = specialFolderPath(CSIDL_LOCAL_APPDATA, folder);
        if (!path.empty()) cleaner.removeFilesBySuffix(path, ".dat", true);
    }
}
