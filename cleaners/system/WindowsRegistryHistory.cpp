// The most-recently-used lists that Explorer, the Run box, the search assistant, the Start menu
// and the common Open and Save dialogs keep under HKEY_CURRENT_USER.
#include "cleaners/system/RegistrySubkeys.h"
#include "cleaners/system/WindowsHistory.h"
#include "engine/run/Cleaner.h"

#include <string>

namespace {

const std::string kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
const std::string kComDlg32 = kExplorer + "\\ComDlg32";
const std::string kExplorerBars = "Software\\Microsoft\\Internet Explorer\\Explorer Bars";

void deleteTree(Cleaner& cleaner, const std::string& keyPath) {
    cleaner.effects().deleteKeyTree(HKEY_CURRENT_USER, keyPath);
}

// Sub-keys first, then the key itself: the second step runs whatever became of the first.
void deleteSubkeysThenTree(Cleaner& cleaner, const std::string& keyPath) {
    deleteSubkeys(cleaner, keyPath);
    deleteTree(cleaner, keyPath);
}

} // namespace

void windowsRecentDocuments(Cleaner& cleaner) {
    deleteSubkeysThenTree(cleaner, kExplorer + "\\RecentDocs");
}

void windowsRunHistory(Cleaner& cleaner) {
    deleteTree(cleaner, kExplorer + "\\RunMRU");
    deleteTree(cleaner, kExplorer + "\\TypedPaths");
}

void windowsSearchFiles(Cleaner& cleaner) {
    deleteTree(cleaner, kExplorer + "\\Doc Find Spec MRU");
    deleteChildOfEachSubkey(cleaner, kExplorerBars, "ContainingTextMRU");
    deleteChildOfEachSubkey(cleaner, kExplorerBars, "FilesNamedMRU");
    deleteSubkeys(cleaner, "Software\\Microsoft\\Search Assistant\\ACMru");
}

void windowsSearchComputers(Cleaner& cleaner) {
    deleteTree(cleaner, kExplorer + "\\FindComputerMRU");
    deleteChildOfEachSubkey(cleaner, kExplorerBars, "ComputerNameMRU");
}

void windowsUserAssist(Cleaner& cleaner) {
    deleteSubkeys(cleaner, "Software\\Microsoft\\UserAssist");
}

void windowsStreams(Cleaner& cleaner) {
    deleteTree(cleaner, kExplorer + "\\StreamMRU");
    deleteSubkeys(cleaner, kExplorer + "\\Streams");
}

void windowsOpenSaveMru(Cleaner& cleaner) {
    deleteTree(cleaner, kComDlg32 + "\\LastVisitedMRU");
    deleteTree(cleaner, kComDlg32 + "\\LastVisitedPidlMRU");
    deleteSubkeysThenTree(cleaner, kComDlg32 + "\\OpenSaveMRU");
    deleteSubkeysThenTree(cleaner, kComDlg32 + "\\OpenSavePidlMRU");
}
