// The most-recently-used lists that Explorer, the Run box, the search assistant, the Start menu
// and the common Open and Save dialogs keep under HKEY_CURRENT_USER.
#include "cleaners/system/RegistrySubkeys.h"
#include "cleaners/system/WindowsHistory.h"
#include "engine/RegistryRemoval.h"

#include <string>

namespace {

const std::string kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
const std::string kComDlg32 = kExplorer + "\\ComDlg32";
const std::string kExplorerBars = "Software\\Microsoft\\Internet Explorer\\Explorer Bars";

void deleteTree(const std::string& keyPath) {
    registry_removal::deleteKeyTree(HKEY_CURRENT_USER, keyPath);
}

// Sub-keys first, then the key itself: the second step runs whatever became of the first.
void deleteSubkeysThenTree(const std::string& keyPath) {
    deleteSubkeys(keyPath);
    deleteTree(keyPath);
}

} // namespace

void windowsRecentDocuments(Cleaner&) {
    deleteSubkeysThenTree(kExplorer + "\\RecentDocs");
}

void windowsRunHistory(Cleaner&) {
    deleteTree(kExplorer + "\\RunMRU");
    deleteTree(kExplorer + "\\TypedPaths");
}

void windowsSearchFiles(Cleaner&) {
    deleteTree(kExplorer + "\\Doc Find Spec MRU");
    deleteChildOfEachSubkey(kExplorerBars, "ContainingTextMRU");
    deleteChildOfEachSubkey(kExplorerBars, "FilesNamedMRU");
    deleteSubkeys("Software\\Microsoft\\Search Assistant\\ACMru");
}

void windowsSearchComputers(Cleaner&) {
    deleteTree(kExplorer + "\\FindComputerMRU");
    deleteChildOfEachSubkey(kExplorerBars, "ComputerNameMRU");
}

void windowsUserAssist(Cleaner&) {
    deleteSubkeys("Software\\Microsoft\\UserAssist");
}

void windowsStreams(Cleaner&) {
    deleteTree(kExplorer + "\\StreamMRU");
    deleteSubkeys(kExplorer + "\\Streams");
}

void windowsOpenSaveMru(Cleaner&) {
    deleteTree(kComDlg32 + "\\LastVisitedMRU");
    deleteTree(kComDlg32 + "\\LastVisitedPidlMRU");
    deleteSubkeysThenTree(kComDlg32 + "\\OpenSaveMRU");
    deleteSubkeysThenTree(kComDlg32 + "\\OpenSavePidlMRU");
}
