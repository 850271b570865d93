// The main window as a user meets it during a shredding run, measured from another process:
//   window_bench   starts a copy of the built program with shredding and its window on and only
//                  windows.recentItems selected, posts Clear All to the main window and, from the
//                  post until the "Files Shredding" window is gone, sends WM_NULL to the main
//                  window every 50 ms, each with a 2-second limit.
// Prints "seconds <x>" (the post to the end of the window), "longest_wait_ms <y>",
// "median_wait_ms <z>" and "waits <n>". The bench script plants the file to shred in Recent.
#include "framework/Utf8.h"
#include "options/OptionSet.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/ProgramUnderTest.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kCmdClearAll = 2003;
const char kProgressCaption[] = "Files Shredding";
const DWORD kProbeEveryMs = 50;
const DWORD kLookForTheEndEveryMs = 5;
const UINT kProbeLimitMs = 2000;
const DWORD kLongestRunMs = 600000;

double nowMs() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

const int kProgressStatus = 1199; // the line that names the file being shredded

// The progress window, shown or not, of the process; nullptr when there is none.
HWND progressWindow(DWORD processId) {
    for (HWND window : windowsOfProcess(processId))
        if (windowTextOf(window) == kProgressCaption) return window;
    return nullptr;
}

// What the Recent folder holds: its entries, and their size in MiB (the shortening of a shredded
// file shows).
struct RecentContent {
    int entries = 0;
    double mib = 0;
};

RecentContent recentContent() {
    RecentContent content;
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, 0, folder))) return content;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((std::wstring(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return content;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        ++content.entries;
        content.mib +=
            (static_cast<double>(found.nFileSizeHigh) * 4294967296.0 + found.nFileSizeLow) / (1024 * 1024);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return content;
}

void selectShreddingRecentItemsOnly(OptionSet& options) {
    options.resetToDefaults();
    options.browser = BrowserWords{};
    options.windows = OptionSet::Windows{};
    options.apps = OptionSet::Apps{};
    options.ie.compatCacheIndexDat = options.ie.privacIEIndexDat = 0;
    options.windows.recentItems = 1;
    options.shredder.shred = 1;
    options.shredder.showProgress = 1;
}

} // namespace

int main() {
    ProgramUnderTest copy(widen(QV_BUILT_PROGRAM));
    OptionSet options;
    selectShreddingRecentItemsOnly(options);
    copy.writeSettings(options);
    copy.start();
    const HWND main = copy.waitForMainWindow();
    if (!main || !waitUntil([&] { return ::IsWindowVisible(main) != FALSE; })) {
        std::fprintf(stderr, "window_bench: the main window did not appear\n");
        return 1;
    }

    const double start = nowMs();
    ::PostMessageW(main, WM_COMMAND, kCmdClearAll, 0);
    std::vector<double> waits;
    bool seen = false;
    bool shredding = false;
    bool emptied = false;
    double end = start;
    for (;;) {
        const double sent = nowMs();
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kProbeLimitMs, &answer);
        const double answered = nowMs();
        waits.push_back(answered - sent);
        if (answered - sent > 20) { // for finding where the window stops answering
            // A request only the system server answers: tells a busy server from a busy window.
            const double asked = nowMs();
            ::GetWindowLongW(main, GWL_STYLE);
            const double server = nowMs() - asked;
            std::fprintf(stderr,
                         "wait %.1f ms from %.3f s (the server answers in %.1f ms; Recent: %.0f MiB)\n",
                         answered - sent, (sent - start) / 1000, server, recentContent().mib);
        }
        end = answered;
        // Where the time goes, for the one reading the errors: the window, the shredding, the end.
        const HWND window = progressWindow(copy.processId());
        const bool exists = window != nullptr;
        const double at = (nowMs() - start) / 1000;
        if (exists && !seen) std::fprintf(stderr, "window there at %.3f s\n", at);
        if (exists && !shredding && ::IsWindowVisible(::GetDlgItem(window, kProgressStatus))) {
            shredding = true;
            std::fprintf(stderr, "shredding from %.3f s\n", at);
        }
        if (seen && !emptied && recentContent().entries == 0) {
            emptied = true;
            std::fprintf(stderr, "Recent empty at %.3f s\n", at);
        }
        if (exists) seen = true;
        if ((seen && !exists) || answered - start > kLongestRunMs) break;
        // Until the next probe, the window's end is looked for every few milliseconds: the run
        // ends when the window does, not at the next probe.
        bool closed = false;
        for (double now = nowMs(); now < sent + kProbeEveryMs && !closed; now = nowMs()) {
            closed = exists && !::IsWindow(window);
            if (closed)
                end = now;
            else
                ::Sleep(kLookForTheEndEveryMs);
        }
        if (closed) break;
    }
    if (!seen) {
        std::fprintf(stderr, "window_bench: no \"%s\" window appeared\n", kProgressCaption);
        return 1;
    }
    std::vector<double> sorted = waits;
    std::sort(sorted.begin(), sorted.end());
    std::printf("seconds %.3f\n", (end - start) / 1000);
    std::printf("longest_wait_ms %.1f\n", sorted.back());
    std::printf("median_wait_ms %.1f\n", sorted[sorted.size() / 2]);
    std::printf("waits %zu\n", sorted.size());
    return 0;
}
