#include "engine/process/ProcessGuardWindows.h"

#include "engine/process/ProcessGuardRules.h"
#include "engine/platform/Processes.h"
#include "engine/platform/TopLevelWindows.h"
#include "engine/platform/Version.h"
#include "framework/Utf8.h"

namespace {

std::string upperCase(const std::string& text) {
    std::wstring wide = widen(text);
    if (!wide.empty()) ::CharUpperBuffW(&wide[0], static_cast<DWORD>(wide.size()));
    return narrow(wide);
}

WindowList listWindows(bool visibleOnly, bool upperCased) {
    WindowList list;
    WindowRecordRule rule(upperCased ? upperCase(kProgramManager) : kProgramManager);
    ExecutablePaths paths;
    for (const TopLevelWindow& window : listTopLevelWindows()) {
        if (visibleOnly && !window.visible) continue;
        const std::string title = upperCased ? upperCase(window.title) : window.title;
        // A window without a title is never recorded: do not open its process for nothing.
        if (title.empty()) continue;
        const std::string path = upperCased ? upperCase(paths.of(window.pid)) : paths.of(window.pid);
        if (rule.admit(title, path)) list.push_back({title, path, window.handle, window.pid});
    }
    return list;
}

} // namespace

ExecutablePaths::ExecutablePaths() : nt_(windowsVersion().platform == VER_PLATFORM_WIN32_NT) {}

std::string ExecutablePaths::of(DWORD pid) {
    if (nt_) return processImagePath(pid);
    if (!snapshotTaken_) {
        snapshot_ = listProcesses();
        snapshotTaken_ = true;
    }
    for (const ProcessEntry& entry : snapshot_)
        if (entry.pid == pid) return entry.exeName;
    return std::string();
}

WindowList ListVisibleWindows() {
    return listWindows(true, false);
}

WindowList ListAllWindows() {
    return listWindows(false, true);
}

const ListedWindow* findWindowOf(const WindowList& windows, const GuardedProgram& program) {
    for (const ListedWindow& window : windows)
        if (runsProgram(window.path, program)) return &window;
    return nullptr;
}
