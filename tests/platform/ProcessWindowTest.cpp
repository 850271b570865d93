/*
 * Tests the top-level window listing and lookup, clipboard emptying, and the process list, image
 * path and termination helpers, using the test program's own window and process. The OwnWindow
 * fixture creates one hidden window before each test and destroys it afterwards. This gives
 * listTopLevelWindows and findTopLevelWindow a known window to match by handle, class, title and
 * process id. The process tests compare against the running executable and against a suspended
 * child started from that same executable.
 */
#include "engine/platform/Clipboard.h"
#include "engine/platform/Processes.h"
#include "engine/platform/TopLevelWindows.h"
#include "framework/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

const wchar_t kClassName[] = L"QvPlatformTestWindow";
const std::string kTitle = "Qv platform test \xce\xa9"; // ends with Ω

// Compares the tail without regard to case. The size check comes first so the pointer arithmetic
// stays inside the string.
bool endsWithNoCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           ::lstrcmpiA(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
}

// A top-level window of the test's own.
class OwnWindow : public ::testing::Test {
  protected:
    // Registers the class and creates the window before each test, asserting that creation
    // succeeded.
    void SetUp() override {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassW(&windowClass);
        // The window is created without WS_VISIBLE, so it starts hidden, which the first listing
        // checks.
        window_ = ::CreateWindowExW(0, kClassName, widen(kTitle).c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { ::DestroyWindow(window_); }

    // Picks this test's window out of a listing by handle, or returns null when it is absent. The
    // pointer is valid only while that vector lives.
    const TopLevelWindow* listed(const std::vector<TopLevelWindow>& windows) const {
        for (const auto& w : windows)
            if (w.handle == window_) return &w;
        return nullptr;
    }

    HWND window_ = nullptr;
};

} // namespace

TEST_F(OwnWindow, IsListedWithTitleClassPidAndVisibility) {
    auto windows = listTopLevelWindows();
    const TopLevelWindow* entry = listed(windows);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->title, kTitle);
    EXPECT_EQ(entry->className, narrow(kClassName));
    EXPECT_EQ(entry->pid, ::GetCurrentProcessId());
    EXPECT_FALSE(entry->visible);

    ::ShowWindow(window_, SW_SHOWNORMAL);
    windows = listTopLevelWindows();
    entry = listed(windows);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->visible);

    ::SetWindowTextW(window_, L"");
    windows = listTopLevelWindows();
    entry = listed(windows);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->title, "");
}

TEST_F(OwnWindow, FoundByClassOrTitle) {
    const std::string className = narrow(kClassName);
    // Either class or title may be null to match on the other alone, while a matching class with a
    // different title finds nothing.
    EXPECT_EQ(findTopLevelWindow(className.c_str(), kTitle.c_str()), window_);
    EXPECT_EQ(findTopLevelWindow(className.c_str(), nullptr), window_);
    EXPECT_EQ(findTopLevelWindow(nullptr, kTitle.c_str()), window_);
    EXPECT_EQ(findTopLevelWindow(className.c_str(), "Another title"), nullptr);
    EXPECT_EQ(findTopLevelWindow("QvNoSuchClass", nullptr), nullptr);
}

TEST_F(OwnWindow, ClipboardIsEmptiedOnBehalfOfTheWindow) {
    // The clipboard is filled directly through Win32 first, so emptyClipboard has something to
    // remove.
    ASSERT_TRUE(::OpenClipboard(window_));
    ::EmptyClipboard();
    const wchar_t text[] = L"secret";
    // sizeof(text) counts the terminating wide NUL: seven wide characters.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
    std::memcpy(::GlobalLock(memory), text, sizeof(text));
    ::GlobalUnlock(memory);
    EXPECT_NE(::SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    ::CloseClipboard();
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));

    EXPECT_TRUE(emptyClipboard(window_));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(::CountClipboardFormats(), 0);
    // Afterwards no format remains and the given window is the clipboard owner, so emptyClipboard
    // opened it on that window's behalf.
    EXPECT_EQ(::GetClipboardOwner(), window_);
}

TEST(Processes, OwnProcessIsListedWithItsExecutable) {
    const DWORD self = ::GetCurrentProcessId();
    // This program also runs gathered with others under another name (wow64_tests).
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::string modulePath = narrow(module);
    // The executable name is the text after the last backslash of the module path.
    const std::string executable = modulePath.substr(modulePath.rfind('\\') + 1);

    const auto processes = listProcesses();
    const auto own = std::find_if(processes.begin(), processes.end(),
                                  [&](const ProcessEntry& p) { return p.pid == self; });
    ASSERT_NE(own, processes.end());
    // exeName is compared without case; processImagePath must then match the full module path.
    EXPECT_EQ(::lstrcmpiA(own->exeName.c_str(), executable.c_str()), 0) << own->exeName;

    const std::string path = processImagePath(self);
    EXPECT_TRUE(endsWithNoCase(path, "\\" + executable)) << path;
    EXPECT_EQ(::lstrcmpiW(widen(path).c_str(), module), 0) << path;

    // Process id 0 cannot be opened, so an empty string signals failure.
    EXPECT_EQ(processImagePath(0), "") << "the idle process cannot be opened";
}

TEST(Processes, ChildIsListedAndTerminatedWithTheExitCode) {
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    // Suspended, the child never runs: it only has to exist until it is terminated.
    std::wstring commandLine = L"\"" + std::wstring(module) + L"\" --gtest_list_tests";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child = {};
    // The thread handle is closed at once; only the process handle is needed to wait and read the
    // exit code.
    ASSERT_TRUE(::CreateProcessW(module, &commandLine[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                 nullptr, &startup, &child));
    ::CloseHandle(child.hThread);

    const auto processes = listProcesses();
    EXPECT_TRUE(std::any_of(processes.begin(), processes.end(),
                            [&](const ProcessEntry& p) { return p.pid == child.dwProcessId; }));

    // terminateProcess gets only the pid, and the exit code 42 is read back through the separate
    // handle from CreateProcessW.
    EXPECT_TRUE(terminateProcess(child.dwProcessId, 42));
    ASSERT_EQ(::WaitForSingleObject(child.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ASSERT_TRUE(::GetExitCodeProcess(child.hProcess, &exitCode));
    EXPECT_EQ(exitCode, 42u);
    ::CloseHandle(child.hProcess);

    EXPECT_FALSE(terminateProcess(0, 0)) << "the idle process cannot be opened";
}
