// The main window's commands: cleaning, the views, Quick select, saving, opening and exiting.
#include "app/MainWindow.h"

#include "app/NothingSelected.h"
#include "app/OptionNames.h"
#include "app/PasswordGate.h"
#include "engine/run/CleanRun.h"
#include "engine/run/Cleaner.h"
#include "engine/effects/SystemEffects.h"
#include "engine/run/OptionSetGates.h"
#include "options/OptionTable.h"
#include "options/SettingsFile.h"
#include "framework/ScopedFlag.h"
#include "framework/boxes/MessageBoxes.h"
#include "help/Product.h"
#include "pages/PageIds.h"
#include "pages/PreviewWindow.h"
#include "pages/ApplicationsPage.h"
#include "pages/WhatToClearPage.h"
#include "pages/WindowsPage.h"

#include <utility>

namespace {

const char kNothingSelected[] = "Please select items you want to clear in 'What to clear' windows.";
const char kAllDeleted[] = "All selected items have been deleted.";
const char kResetQuestion[] = "You didn't apply any changes. Do you want to reset them?";
const char kQuickSelectDone[] = "Most options have been selected.\nNote: The 'Shredder' option and 'Clear "
                                "Speed Dial' option for Opera are not "
                                "selected by default.\nYou can select them manually if necessary.\n";

// "3 items could not be removed. ...": the count and where the reasons are.
std::string itemsStayedText(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " item" : " items") +
           " could not be removed. The Preview window's \"Last clean\" lists them with the reason.";
}

} // namespace

bool CMainWindow::CheckUnappliedChanges() {
    COptionPage* page = PageOnView();
    if (!page || !page->dirty()) return true;
    if (!AskYesNo(handle(), "Warning", "", kResetQuestion, IDI_ASK)) return false;
    page->Reset();
    return true;
}

bool CMainWindow::AnythingSelected() const {
    return anythingSelected(heldValues_);
}

// The three Clear All Now routines of the pages, in order.
void CMainWindow::ClearAllNow() {
    whatToClear_->ClearAllNow();
    windowsPage_->ClearAllNow();
    applicationsPage_->ClearAllNow();
}

// The end of a clean the user asked for: everything went, or how much stayed and where to see it.
void CMainWindow::TellCleanEnd(bool evenWhenAllWent) {
    const std::uint64_t stayed = cleaner_.systemEffects().report().total().stayed;
    if (stayed != 0)
        ShowMessage(handle(), kApplicationTitle, "", itemsStayedText(stayed), IDI_MESSAGE);
    else if (evenWhenAllWent)
        ShowMessage(handle(), kApplicationTitle, "", kAllDeleted, IDI_MESSAGE);
}

CMainWindow::CleanStart CMainWindow::StartClean(Confirm confirm) {
    if (!AnythingSelected()) {
        ShowMessage(handle(), "Warning", "", kNothingSelected, IDI_MESSAGE);
        return CleanStart::refused;
    }
    // A threaded run is over once its window has collected it: the worker clears cleanInProgress
    // just before the window hears of the end, and opening the window again then would orphan it.
    // The window's end can take a while (the system may hold its thread for seconds as it goes):
    // a clean asked for once the worker has finished runs when the end has been collected.
    const bool threadedRunEnding = progressWindow_.IsOpen() || cleanLock_.held();
    if (options_.cleanInProgress || threadedRunEnding) {
        if (!options_.cleanInProgress && confirm != Confirm::exit) cleanAfterRun_ = confirm;
        return CleanStart::alreadyRunning;
    }
    // A command-line clean is on: no end of it will reach this window, so this clean is refused
    // rather than waiting.
    if (!cleanLock_.Acquire()) return CleanStart::refused;
    // Down again however the clean ends, so that a failed one never refuses the next.
    CleanLockHold lock(cleanLock_);
    ScopedFlag<SharedFlag> inProgress(options_.cleanInProgress);
    if (options_.shredder.shred) {
        options_.stopRequested = 0;
        processGuard_.AskToCloseSelectedBrowsers(heldValues_);
        cleaner_.forgetLastReport();
        tellThreadedRunEnd_ = confirm == Confirm::yes;
        if (!progressWindow_.Open(handle(), options_.shredder.showProgress != 0)) return CleanStart::refused;
        inProgress.handOver(); // the worker lowers it at the end of the run; the window's end, the lock
        lock.handOver();
        return CleanStart::threaded;
    }
    processGuard_.AskToCloseSelectedBrowsers(heldValues_);
    cleaner_.forgetLastReport();
    ClearAllNow();
    // Released before the box, and by this hold no more: a clean the box lets through takes its own.
    lock.handOver();
    cleanLock_.Release();
    // Only a finished direct clean is confirmed: a threaded run may still be working. The box is
    // modal, and a press it lets through belongs to this clean: the clean ends with the box.
    if (confirm == Confirm::yes && !options_.shredder.showProgress) TellCleanEnd(true);
    return CleanStart::direct;
}

// A threaded run never says that everything went; it says what stayed when asked to confirm, unless
// the user cancelled it.
LRESULT CMainWindow::OnThreadedRunOver(WPARAM cancelled, LPARAM) {
    cleanLock_.Release();
    const std::optional<Confirm> next = std::exchange(cleanAfterRun_, std::nullopt);
    if (tellThreadedRunEnd_ && !cancelled && !options_.exitAfterClean) TellCleanEnd(false);
    tellThreadedRunEnd_ = false;
    if (next && !options_.exitAfterClean && !options_.exiting) StartClean(*next);
    return 0;
}

void CMainWindow::OnClearHistory() {
    StartClean(options_.general.confirmAfterClear ? Confirm::yes : Confirm::no);
}

void CMainWindow::OnClearAll() {
    if (options_.exiting) return;
    StartClean(options_.general.confirmAfterClear ? Confirm::yes : Confirm::no);
}

// Shows what a clean would remove, changing nothing; the window also holds the last clean's figures.
void CMainWindow::OnPreview() {
    if (!AnythingSelected()) {
        ShowMessage(handle(), "Warning", "", kNothingSelected, IDI_MESSAGE);
        return;
    }
    if (options_.cleanInProgress || progressWindow_.IsOpen()) return;
    const PageOptionNaming naming;
    CPreviewWindow preview(options_, heldValues_, cleaner_.systemEffects().report(), naming);
    preview.DoModal(handle());
}

void CMainWindow::OpenMainWindow() {
    ++showCounter_;
    if (options_.settings.passwordProtect && !IsVisible()) {
        if (!PasswordGate(nullptr, options_)) {
            options_.general.windowShow = 0;
            return;
        }
        if (options_.general.windowShow == 0) options_.general.windowShow = 1;
    }
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    ::GetWindowPlacement(handle(), &placement);
    if (showCounter_ == 1 || (IsVisible() && !::IsIconic(handle())) || options_.settings.passwordProtect)
        Show(static_cast<int>(options_.general.windowShow));
    else
        Show(SW_SHOWNORMAL);
    ::SetForegroundWindow(handle());
}

void CMainWindow::OnOpenMainWindow() {
    OpenMainWindow();
}

void CMainWindow::ShowView(int toolbarCommand, int view, int pageId) {
    CheckViewButton(toolbarCommand);
    leftPanel_.BuildView(view);
    if (pageId) leftPanel_.SelectPage(pageId);
}

void CMainWindow::OnOptionsView() {
    if (CheckUnappliedChanges()) ShowView(IDM_TOOL_OPTIONS, kTreeViewOptions, 0);
}

void CMainWindow::OnHelpView() {
    if (CheckUnappliedChanges()) ShowView(IDM_TOOL_HELP, kTreeViewHelp, 0);
}

// The help-view commands of the tray.
void CMainWindow::OnCheckUpdate() {
    if (!CheckUnappliedChanges()) return;
    OpenMainWindow();
    ShowView(IDM_TOOL_HELP, kTreeViewHelp, kPageCheckUpdates);
}

void CMainWindow::OnAbout() {
    if (!CheckUnappliedChanges()) return;
    OpenMainWindow();
    ShowView(IDM_TOOL_HELP, kTreeViewHelp, kPageAbout);
}

void CMainWindow::OnHelp() {
    if (!CheckUnappliedChanges()) return;
    OpenMainWindow();
    ShowView(IDM_TOOL_HELP, kTreeViewHelp, kPageHelp);
}

void CMainWindow::OnQuickSelect() {
    if (!CheckUnappliedChanges()) return;
    // Each page ticks its share and applies it.
    for (const QuickSelectShare& share : quickSelectSet())
        for (COptionPage* page : pageList_)
            if (page->templateId() == share.dialogId) page->QuickSelect();
    ShowMessage(handle(), kApplicationTitle, "", kQuickSelectDone, IDI_MESSAGE);
}

void CMainWindow::OnSave() {
    // The file should hold the tree as it is now, not as it was at the last rebuild.
    leftPanel_.SaveTreeState();
    // A failed save has shown its own box already.
    if (saveSettings(options_))
        ShowMessage(handle(), kApplicationTitle, "", "All settings have been saved.", IDI_MESSAGE);
}

void CMainWindow::OnExit() {
    if (!CheckUnappliedChanges()) return;
    options_.exitAfterClean = 1;
    if (!options_.settings.clearOnExit) {
        ExitSequence();
        return;
    }
    switch (StartClean(Confirm::exit)) {
    case CleanStart::direct:
        ExitSequence();
        break;
    case CleanStart::refused:
        // The program keeps running: a later run must not end it.
        options_.exitAfterClean = 0;
        break;
    case CleanStart::threaded:
    case CleanStart::alreadyRunning:
        break; // the run's end brings command 2066
    }
}

LRESULT CMainWindow::OnSysCommand(WPARAM wParam, LPARAM lParam) {
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        // Closing only hides the window: the program goes on in the tray.
        if (CheckUnappliedChanges()) Show(SW_HIDE);
        return 0;
    }
    return ::DefWindowProcW(handle(), WM_SYSCOMMAND, wParam, lParam);
}

LRESULT CMainWindow::OnEndSession(WPARAM wParam, LPARAM lParam) {
    ::DefWindowProcW(handle(), WM_ENDSESSION, wParam, lParam);
    ExitSequence();
    return 0;
}

void CMainWindow::ExitSequence() {
    StopSchedulerTimer();
    if (options_.exiting) return;
    options_.exiting = 1;
    if (options_.settings.clearOnExit) ClearAllNow();
    RemoveTrayIconAndMenu();

    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    ::GetWindowPlacement(handle(), &placement);
    const RECT& normal = placement.rcNormalPosition;
    options_.general.windowLeft = static_cast<std::uint32_t>(normal.left);
    options_.general.windowTop = static_cast<std::uint32_t>(normal.top);
    options_.general.windowWidth = static_cast<std::uint32_t>(normal.right - normal.left);
    options_.general.windowHeight = static_cast<std::uint32_t>(normal.bottom - normal.top);
    options_.general.windowShow = IsVisible() ? placement.showCmd : 0;
    if (splitter_) {
        RECT bar = splitter_.WindowRect();
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&bar), 2);
        options_.general.splitterPosition = bar.left;
    }

    UnregisterHotKeysAndRemoveHook();
    processGuard_.ShowHiddenBrowserWindows();
    leftPanel_.SaveTreeState();
    pageMap_.clear();
    currentPageId_ = 0;
    saveSettings(options_);
    ::Sleep(1500);
    Destroy();
}
