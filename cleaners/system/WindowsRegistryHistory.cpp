// The most-recently-used lists that Explorer, the Run box, the search assistant, the Start menu
// and the common Open and Save dialogs keep under HKEY_CURRENT_USER, Explorer's search box
// history and the shell's list of every folder opened with its view settings.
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

void windowsExplorerSearch(Cleaner& cleaner) {
    deleteTree(cleaner, kExplorer + "\\WordWheelQuery");
}

// BagMRU names every folder the user opened, Bags holds each one's view; Windows keeps them under
// Shell (roaming) and ShellNoRoam (this computer) of the user's software key and, since Windows 7,
// of the classes' Local Settings. Nothing else under these keys is touched.
void windowsFolderViews(Cleaner& cleaner) {
    const std::string localSettings = "Software\\Classes\\Local Settings\\";
    for (const std::string& shell : {std::string("Software\\Microsoft\\Windows\\Shell"),
                                     std::string("Software\\Microsoft\\Windows\\ShellNoRoam"),
                                     localSettings + "Software\\Microsoft\\Windows\\Shell",
                                     localSettings + "Software\\Microsoft\\Windows\\ShellNoRoam"}) {
        deleteTree(cleaner, shell + "\\BagMRU");
        deleteTree(cleaner, shell + "\\Bags");
    }
}
