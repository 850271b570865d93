// Finding programs, asking the user to close them and closing them.
#include "engine/process/ProcessGuard.h"

#include "engine/platform/Processes.h"
#include "framework/Window.h"
#include "framework/boxes/MessageBoxes.h"
#include "options/OptionTable.h"

namespace {

const DWORD kAfterCloseMs = 1000;
// A window that never answers WM_CLOSE must not freeze the program: after this long the guard
// goes on as if the window had answered.
const UINT kCloseAnswerMs = 5000;
// Nobody answers an unattended run's question: a browser that keeps a window open after this many
// closes (one that asks its own user first) stays open, and its data with it.
const int kUnaskedCloseAttempts = 10;

void closeWindow(HWND window) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kCloseAnswerMs, &ignored);
}

bool findAolCompanion(ListedWindow& companion) {
    const WindowList windows = ListAllWindows();
    const ListedWindow* found = findWindowOf(windows, {kAolExplorer, kAolCompanionExecutable});
    if (found) companion = *found;
    return found != nullptr;
}

// The companion outlives the browser's windows and keeps its files open: it is closed without
// asking, and ended when it does not go.
void closeAolCompanion(const ListedWindow& companion) {
    closeWindow(companion.handle);
    ::Sleep(kAfterCloseMs);
    terminateProcess(companion.pid, 0);
    ::Sleep(kAfterCloseMs);
}

} // namespace

bool ProcessGuard::IsProgramRunning(const GuardedProgram& program, bool anyWindow) {
    if (anyWindow) return findWindowOf(ListAllWindows(), program) != nullptr;
    const bool found = findWindowOf(ListVisibleWindows(), program) != nullptr;
    if (program.displayName == std::string(kAolExplorer)) {
        ListedWindow companion;
        if (findAolCompanion(companion) && !found) closeAolCompanion(companion);
    }
    return found;
}

void ProcessGuard::AskToCloseProgram(const GuardedProgram& program) {
    if (!options_.general.askCloseBrowser) return;
    const std::string displayName = program.displayName;
    const bool isMsnExplorer = displayName == kMsnExplorer;
    for (;;) {
        const WindowList windows = ListVisibleWindows();
        const ListedWindow* found = findWindowOf(windows, program);
        ListedWindow companion;
        const bool companionSeen = displayName == kAolExplorer && findAolCompanion(companion);
        if (!found) {
            if (companionSeen) closeAolCompanion(companion);
            return;
        }
        const bool yes = AskYesNo(mainWindow(), "Warning", "", closeProgramPrompt(displayName), IDI_ASK);
        // "Yes" for MSN Explorer only says that the user has quit it.
        if (!yes || isMsnExplorer) return;
        closeWindow(found->handle);
        ::Sleep(kAfterCloseMs);
    }
}

bool ProcessGuard::IsBrowserRunning(int row) const {
    return findWindowOf(ListVisibleWindows(), browserTable().at(row)) != nullptr;
}

bool ProcessGuard::CloseBrowserUnasked(int row) {
    const GuardedProgram& browser = browserTable().at(row);
    // MSN Explorer only goes when its user quits it.
    if (browser.displayName == std::string(kMsnExplorer)) return !IsBrowserRunning(row);
    for (int attempt = 0; attempt < kUnaskedCloseAttempts; ++attempt) {
        const WindowList windows = ListVisibleWindows();
        const ListedWindow* found = findWindowOf(windows, browser);
        if (!found) return true;
        closeWindow(found->handle);
        ::Sleep(kAfterCloseMs);
    }
    return !IsBrowserRunning(row);
}

void ProcessGuard::AskToCloseAllBrowsers() {
    for (const GuardedProgram& browser : browserTable())
        AskToCloseProgram(browser);
}

void ProcessGuard::AskToCloseSelectedBrowsers(const GateValues& values) {
    if (!options_.general.askCloseBrowser) return;
    // Every browser keeps its own toolbar search history.
    for (const std::string& option : optionNamesWith(kHeldByEveryBrowser))
        if (values.isOn(option)) {
            AskToCloseAllBrowsers();
            return;
        }
    for (int row : browserRowsSelectedBy(values))
        AskToCloseProgram(browserTable()[row]);
}

bool ProcessGuard::IsSkypeRunning() {
    return IsProgramRunning(kSkype, true) || IsProgramRunning(kSkypePm, true);
}

bool ProcessGuard::AskToExitSkype() {
    while (IsSkypeRunning()) {
        if (!AskYesNo(mainWindow(), "Try again...", "", kSkypePrompt, IDI_ASK)) {
            ShowMessage(nullptr, "Warning", "", kSkypeDeclinedMessage, IDI_MESSAGE);
            return true;
        }
    }
    return false;
}

SkypeGuard skypeGuardOf(ProcessGuard& guard) {
    return [&guard] { return !guard.AskToExitSkype(); };
}
