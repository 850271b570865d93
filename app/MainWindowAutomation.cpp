// What the main window does without being asked: the hot keys, the paste hook, clearing at start,
// the scheduler and the watches that clear when a browser closes or Skype quits.
#include "app/MainWindow.h"

#include "app/WatchTasks.h"
#include "engine/run/Cleaner.h"
#include "engine/run/OptionSetGates.h"
#include "framework/ScopedFlag.h"
#include "framework/Utf8.h"
#include "options/SettingsRules.h"
#include "pages/SettingsPage.h"
#include "pages/SettingsPageIds.h"

namespace {

const UINT_PTR kBrowserCloseTimerId = 15;
const UINT kBrowserClosePeriodMs = 5000;
const UINT_PTR kSkypeQuitTimerId = 16;
const UINT kSkypeQuitPeriodMs = 8000;
// One-shot waits that keep the window answering: the clean after closing the browsers, and the
// Skype tasks after Skype has let go of its files.
const UINT_PTR kCloseAndClearDelayTimerId = 17;
const UINT kCloseAndClearDelayMs = 1000;
const UINT_PTR kSkypeTasksDelayTimerId = 18;
const UINT kSkypeTasksDelayMs = 1800;

const int kAllHotKeys[] = {IDC_HOTKEY_CLEAR,           IDC_HOTKEY_MINIMIZE_ALL,  IDC_HOTKEY_CLOSE_BROWSERS,
                           IDC_HOTKEY_CLOSE_AND_CLEAR, IDC_HOTKEY_HIDE_BROWSERS, IDC_HOTKEY_SHOW_BROWSERS};

using SetHookFn = void(__stdcall*)(HWND, DWORD, DWORD);
using UnHookFn = void(__stdcall*)();

template <class Fn> Fn exportOf(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

} // namespace

void CMainWindow::RegisterHotKeys() {
    registerHotKey(handle(), IDC_HOTKEY_CLEAR, options_.settings.hotKeyClear);
    registerHotKey(handle(), IDC_HOTKEY_CLOSE_AND_CLEAR, options_.settings.hotKeyCloseAndClear);
}

// The library is taken from the program's own folder only, never from wherever the search
// order would find a file of that name.
void CMainWindow::InstallPasteHook() {
    const std::wstring path = widen(options_.programFolder) + L"\\hook.dll";
    pasteHook_ = ::LoadLibraryW(path.c_str());
    if (!pasteHook_) return;
    if (auto setHook = exportOf<SetHookFn>(pasteHook_, "SetHook"))
        setHook(handle(), options_.settings.clearClipboardCtrlV ? 1 : 0,
                options_.settings.clearClipboardShiftIns ? 1 : 0);
}

void CMainWindow::ClearAtStartAndArmTimers() {
    if (options_.settings.clearOnStart) StartAutomaticClean();
    const OptionSet::Settings& s = options_.settings;
    const std::uint32_t period = schedulerPeriodMs(s.scheduleHours, s.scheduleMinutes);
    const bool schedulerArmed = s.scheduleEnabled && period > 0;
    if (schedulerArmed) ::SetTimer(handle(), kSchedulerTimerId, period, nullptr);
    if (settings_) settings_->SetSchedulerRunning(schedulerArmed);
    if (options_.general.clearOnBrowserClose)
        ::SetTimer(handle(), kBrowserCloseTimerId, kBrowserClosePeriodMs, nullptr);
    if (options_.apps.skypeOnQuit) ::SetTimer(handle(), kSkypeQuitTimerId, kSkypeQuitPeriodMs, nullptr);
}

void CMainWindow::StopSchedulerTimer() {
    ::KillTimer(handle(), kSchedulerTimerId);
}

void CMainWindow::UnregisterHotKeysAndRemoveHook() {
    for (int id : kAllHotKeys)
        ::UnregisterHotKey(handle(), id);
    if (!pasteHook_) return;
    if (auto unHook = exportOf<UnHookFn>(pasteHook_, "UnHook")) unHook();
    ::FreeLibrary(pasteHook_);
    pasteHook_ = nullptr;
}

void CMainWindow::OnBrowserCloseWatch() {
    if (options_.general.clearOnBrowserClose)
        ::SetTimer(handle(), kBrowserCloseTimerId, kBrowserClosePeriodMs, nullptr);
    else
        ::KillTimer(handle(), kBrowserCloseTimerId);
}

void CMainWindow::OnSkypeQuitWatch() {
    if (options_.apps.skypeOnQuit)
        ::SetTimer(handle(), kSkypeQuitTimerId, kSkypeQuitPeriodMs, nullptr);
    else
        ::KillTimer(handle(), kSkypeQuitTimerId);
}

// A box left open by one automatic start (nothing selected, a browser to close) keeps its place:
// ticks and hot keys meanwhile do not pile up further boxes behind it.
void CMainWindow::StartAutomaticClean() {
    if (automaticStart_) return;
    const ScopedFlag<bool> starting(automaticStart_);
    StartClean(Confirm::no);
}

void CMainWindow::RunSteps(const std::vector<CleanStep>& steps) {
    // A threaded run that is on keeps what it has done once for its own run.
    if (!options_.cleanInProgress) cleaner_.beginRun();
    for (CleanStep step : steps)
        cleaner_.perform(step, handle());
}

void CMainWindow::OnBrowserCloseTick() {
    BrowserFlags before = {};
    for (int row = 0; row < kBrowserCount; ++row)
        before[row] = processGuard_.browserRunning(row);
    processGuard_.PollBrowsers();
    BrowserFlags after = {};
    for (int row = 0; row < kBrowserCount; ++row)
        after[row] = processGuard_.browserRunning(row);
    RunSteps(browserCloseSteps(before, after, OptionSetGates(options_)));
}

void CMainWindow::OnSkypeQuitTick() {
    const bool before = processGuard_.skypeRunning();
    processGuard_.PollSkype();
    if (before && !processGuard_.skypeRunning())
        ::SetTimer(handle(), kSkypeTasksDelayTimerId, kSkypeTasksDelayMs, nullptr);
}

LRESULT CMainWindow::OnTimer(WPARAM id, LPARAM lParam) {
    switch (id) {
    case kSchedulerTimerId:
        StartAutomaticClean();
        break;
    case kBrowserCloseTimerId:
        OnBrowserCloseTick();
        break;
    case kSkypeQuitTimerId:
        OnSkypeQuitTick();
        break;
    case kCloseAndClearDelayTimerId:
        ::KillTimer(handle(), id);
        if (!options_.exiting) StartAutomaticClean();
        break;
    case kSkypeTasksDelayTimerId:
        ::KillTimer(handle(), id);
        RunSteps(skypeQuitSteps(OptionSetGates(options_)));
        break;
    default:
        return ::DefWindowProcW(handle(), WM_TIMER, id, lParam);
    }
    return 0;
}

LRESULT CMainWindow::OnHotKey(WPARAM id, LPARAM) {
    switch (id) {
    case IDC_HOTKEY_CLEAR:
        if (!options_.exiting) StartAutomaticClean();
        break;
    case IDC_HOTKEY_MINIMIZE_ALL:
        processGuard_.MinimizeAllWindows();
        break;
    case IDC_HOTKEY_CLOSE_BROWSERS:
        processGuard_.CloseAllBrowserWindows();
        break;
    case IDC_HOTKEY_CLOSE_AND_CLEAR:
        processGuard_.CloseAllBrowserWindows();
        ::SetTimer(handle(), kCloseAndClearDelayTimerId, kCloseAndClearDelayMs, nullptr);
        break;
    case IDC_HOTKEY_HIDE_BROWSERS:
        processGuard_.HideAllBrowserWindows();
        break;
    case IDC_HOTKEY_SHOW_BROWSERS:
        processGuard_.ShowHiddenBrowserWindows();
        break;
    }
    return 0;
}
