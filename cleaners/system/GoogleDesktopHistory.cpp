// Google Desktop keeps its index open while it runs: the user closes it first, or keeps it.
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/system/ApplicationHistoryRules.h"
#include "engine/process/ProcessGuardWindows.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/boxes/MessageBoxes.h"

#include <shlobj.h>

namespace {

bool hasWindowOf(const std::string& upperCaseProgram) {
    for (const ListedWindow& window : ListAllWindows())
        if (window.path.find(upperCaseProgram) != std::string::npos) return true;
    return false;
}

enum class Pass { kNoneRunning, kSomeRunning, kDeclined };

// Asks once for every program that has a window; the user's Yes means "closed, go on".
Pass askForEachRunningProgram() {
    Pass pass = Pass::kNoneRunning;
    for (const std::string& program : googleDesktopPrograms()) {
        if (!hasWindowOf(program)) continue;
        pass = Pass::kSomeRunning;
        if (!AskYesNo(
                nullptr, "Try again...", "",
                "Google Desktop is running!\nTo clear Google Desktop history, please close it and click "
                "'Yes'. Otherwise click 'No'.",
                IDI_ASK))
            return Pass::kDeclined;
    }
    return pass;
}

} // namespace

void appsGoogleDesktop(Cleaner& cleaner) {
    while (cleaner.effects().mayAsk()) {
        const Pass pass = askForEachRunningProgram();
        if (pass == Pass::kDeclined) {
            cleaner.effects().showMessage("Warning", "You selected not to clear Google Desktop history!");
            return;
        }
        if (pass == Pass::kNoneRunning) break;
    }
    const std::string folder = specialFolderPath(CSIDL_LOCAL_APPDATA, "\\Google\\Google Desktop");
    cleaner.clearFolderTree(folder, true);
}
