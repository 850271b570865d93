// The program at 100 %, 150 % and 200 %: Wine gives a program the resolution its user's
// LogPixels names when the program starts. Screenshots of the main window, a page and the tray
// menu at each, the toolbar and tray menu measured against 96 dots per inch, and every control of
// a page within reach.
#include "tests/app/ShellFixture.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/Screenshot.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

const int kToolbarId = 152;
const UINT kMsgPageSwitch = 10035;
const int kSettingsPage = 349;
const int kInternetExplorerPage = 360;
const int kQuickSelectButton = 1002;
const int kSettingsApply = 683;
const int kInternetExplorerHistory = 917;
const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// Sets the user's LogPixels for the programs started meanwhile, and puts back what was there.
class ScreenResolution {
  public:
    explicit ScreenResolution(DWORD dpi) {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                          nullptr, &key_, nullptr);
        DWORD size = sizeof before_;
        DWORD type = 0;
        had_ = ::RegQueryValueExW(key_, L"LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&before_),
                                  &size) == ERROR_SUCCESS &&
               type == REG_DWORD;
        set_ = ::RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                                sizeof dpi) == ERROR_SUCCESS;
    }
    ~ScreenResolution() {
        if (had_)
            ::RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before_),
                             sizeof before_);
        else
            ::RegDeleteValueW(key_, L"LogPixels");
        ::RegCloseKey(key_);
    }
    ScreenResolution(const ScreenResolution&) = delete;
    ScreenResolution& operator=(const ScreenResolution&) = delete;
    bool set() const { return set_; }

  private:
    HKEY key_ = nullptr;
    DWORD before_ = 0;
    bool had_ = false;
    bool set_ = false;
};

// This test's own thread sees other programs' windows at their real size: a thread unaware of
// the resolution would have them scaled back to 96 dots per inch.
void seeRealSizes() {
    using SetContextFn = HANDLE(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
    if (set) set(reinterpret_cast<HANDLE>(-4)); // per-monitor aware, second version
}

HWND shownMenuOf(DWORD processId) {
    for (HWND window : windowsOfProcess(processId))
        if (windowClassOf(window) == "#32768" && ::IsWindowVisible(window)) return window;
    return nullptr;
}

// Every control of the page on view can be seen in the panel that shows it: its left and upper
// edges with the panel's bars at their start, its right and lower edges with the bars taken to
// their far ends, as a user would drag them (a control wider than the panel shows in parts).
void expectEveryControlReachable(HWND main, int controlId, const std::string& at) {
    HWND page = pageWith(main, controlId);
    ASSERT_TRUE(page) << at;
    HWND panel = ::GetParent(page);
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child)) controls.push_back(child);
    const auto expectEdges = [&](const char* where, bool nearEdges) {
        const RECT view = clientOnScreen(panel);
        for (HWND child : controls) {
            RECT rect = {};
            ::GetWindowRect(child, &rect);
            const bool seen = nearEdges ? rect.left >= view.left && rect.top >= view.top
                                        : rect.right <= view.right && rect.bottom <= view.bottom;
            EXPECT_TRUE(seen) << at << ", bars at their " << where << ": control " << ::GetDlgCtrlID(child)
                              << " at " << rect.left << "," << rect.top << "-" << rect.right << ","
                              << rect.bottom << " in " << view.left << "," << view.top << "-" << view.right
                              << "," << view.bottom;
        }
    };
    expectEdges("start", true);
    ::SendMessageW(panel, WM_HSCROLL, SB_RIGHT, 0);
    ::SendMessageW(panel, WM_VSCROLL, SB_BOTTOM, 0);
    expectEdges("far ends", false);
    ::SendMessageW(panel, WM_HSCROLL, SB_LEFT, 0);
    ::SendMessageW(panel, WM_VSCROLL, SB_TOP, 0);
}

// Tab taken through the page with real key presses, from its first box on: a control the focus
// reaches below the panel's view is scrolled into it.
void expectTabBringsControlsIntoView(HWND main, int firstBox, const std::string& at) {
    HWND first = ::GetDlgItem(pageWith(main, firstBox), firstBox);
    HWND panel = ::GetParent(::GetParent(first));
    RECT box = {};
    ::GetWindowRect(first, &box);
    ASSERT_TRUE(pressAndSlideOff({box.left + 4, (box.top + box.bottom) / 2})) << at;
    ASSERT_TRUE(waitUntil([&] { return focusOfThreadOf(main) == first; })) << at;
    const RECT startView = clientOnScreen(panel);
    bool reachedHidden = false;
    for (int key = 0; key < 40 && !reachedHidden; ++key) {
        HWND before = focusOfThreadOf(main);
        ASSERT_TRUE(typeKeys("Tab")) << at;
        ASSERT_TRUE(waitUntil([&] { return focusOfThreadOf(main) != before; })) << at;
        HWND focus = focusOfThreadOf(main);
        RECT rect = {};
        const auto inView = [&] {
            ::GetWindowRect(focus, &rect);
            const RECT view = clientOnScreen(panel);
            return rect.top >= view.top && rect.bottom <= view.bottom;
        };
        EXPECT_TRUE(waitUntil(inView))
            << at << ": control " << ::GetDlgCtrlID(focus) << " has the focus out of view";
        RECT placed = {};
        ::GetWindowRect(::GetParent(focus), &placed);
        reachedHidden = rect.bottom - (placed.top - startView.top) > startView.bottom;
    }
    EXPECT_TRUE(reachedHidden) << at << ": the page fits, so no control was out of view";
}

struct Look {
    int dpi;
    int buttonHeight = 0;
    int menuHeight = 0;
};

TEST_F(ShellTest, ToolbarImagesAndTrayMenuRowsGrowWithTheScreenResolution) {
    seeRealSizes();
    Look looks[] = {{96}, {144}, {192}};
    for (Look& look : looks) {
        const std::string at = "-" + std::to_string(look.dpi) + "dpi";
        ProgramUnderTest run{builtProgramPath()};
        run.writeSettings(options);
        HWND main = nullptr;
        {
            ScreenResolution resolution(static_cast<DWORD>(look.dpi));
            ASSERT_TRUE(resolution.set());
            run.start();
            main = run.waitForMainWindow();
            ASSERT_TRUE(main) << at;
            ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; })) << at;
            settle(main);
        }
        saveScreenshot(main, "main-window" + at);
        expectEveryControlReachable(main, kQuickSelectButton, at);
        const auto size =
            static_cast<DWORD>(::SendMessageW(::GetDlgItem(main, kToolbarId), TB_GETBUTTONSIZE, 0, 0));
        look.buttonHeight = HIWORD(size);

        ASSERT_EQ(::SendMessageW(main, kMsgPageSwitch, kSettingsPage, 0), 0) << at;
        settle(main);
        saveScreenshot(main, "settings-page" + at);
        expectEveryControlReachable(main, kSettingsApply, at);
        ASSERT_EQ(::SendMessageW(main, kMsgPageSwitch, kInternetExplorerPage, 0), 0) << at;
        settle(main);
        expectEveryControlReachable(main, kInternetExplorerHistory, at);
        if (look.dpi == 192) {
            expectTabBringsControlsIntoView(main, kInternetExplorerHistory, at);
            settle(main);
            saveScreenshot(main, "internet-explorer-page-scrolled" + at);
        }

        ::PostMessageW(main, kMsgTrayIcon, kTrayIconId, WM_RBUTTONDOWN);
        HWND menu = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (menu = shownMenuOf(run.processId())) != nullptr; })) << at;
        RECT rect = {};
        ::GetWindowRect(menu, &rect);
        look.menuHeight = rect.bottom - rect.top;
        saveScreenshot(menu, "tray-menu" + at);
        ::PostMessageW(main, WM_CANCELMODE, 0, 0);
        EXPECT_TRUE(waitUntil([&] { return !::IsWindowVisible(menu); })) << at;
        run.command(kCmdExit);
        EXPECT_TRUE(run.waitForExit()) << at;
    }

    const Look& normal = looks[0];
    for (const Look& look : looks) {
        // The button holds the image and the label: it grows at least by the image's growth
        // (32 pixels high at 96 dots per inch), whatever the label's font does.
        EXPECT_GE(look.buttonHeight - normal.buttonHeight, ::MulDiv(32, look.dpi, 96) - 32)
            << look.dpi << " dpi: button " << look.buttonHeight << " against " << normal.buttonHeight;
        // Every row grows in proportion; the menu's frame of a few pixels does not.
        EXPECT_GE(look.menuHeight * 100, normal.menuHeight * look.dpi * 100 / 96 * 95 / 100)
            << look.dpi << " dpi: menu " << look.menuHeight << " against " << normal.menuHeight;
    }
}

} // namespace
