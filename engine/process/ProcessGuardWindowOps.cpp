// Minimising, closing, hiding and showing windows for the hidden hot keys.
#include "engine/process/ProcessGuard.h"

#include "engine/process/ProcessGuardWindows.h"
#include "engine/platform/TopLevelWindows.h"

#include <functional>

namespace {

// The desktop's own window and windows without a title are never touched.
void forEachConsideredWindow(const std::function<void(const TopLevelWindow&)>& act) {
    for (const TopLevelWindow& window : listTopLevelWindows()) {
        if (!::IsWindow(window.handle) || !window.visible || window.title.empty() ||
            window.title == kProgramManager)
            continue;
        act(window);
    }
}

void forEachBrowserWindow(const std::function<void(HWND)>& act) {
    ExecutablePaths paths;
    forEachConsideredWindow([&](const TopLevelWindow& window) {
        if (isBrowserWindow(window.title, window.className, paths.of(window.pid))) act(window.handle);
    });
}

} // namespace

void ProcessGuard::MinimizeAllWindows() {
    forEachConsideredWindow([](const TopLevelWindow& window) { ::ShowWindow(window.handle, SW_MINIMIZE); });
}

void ProcessGuard::CloseAllBrowserWindows() {
    forEachBrowserWindow([](HWND window) { ::PostMessageW(window, WM_CLOSE, 0, 0); });
}

void ProcessGuard::HideAllBrowserWindows() {
    forEachBrowserWindow([this](HWND window) {
        hiddenWindows_.push_back(window);
        ++hiddenCount_;
        ::ShowWindow(window, SW_HIDE);
    });
}

void ProcessGuard::ShowHiddenBrowserWindows() {
    if (hiddenCount_ <= 0) return;
    for (; hiddenCount_ > 0 && !hiddenWindows_.empty(); --hiddenCount_) {
        // A handle whose window is gone is shown without effect.
        ::ShowWindow(hiddenWindows_.front(), SW_SHOWNORMAL);
        hiddenWindows_.pop_front();
    }
    hiddenCount_ = 0;
}
