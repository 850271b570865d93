// The tree's saved state, each page shown whole in the window, and screenshots with visual styles.
#include "tests/pages/PageFixture.h"

namespace {

TEST_F(PageTest, SavedTreeStateIsTheExpansionTheTreeShows) {
    startProgram();
    HWND tree = treeOf(main);
    ASSERT_TRUE(tree);
    const auto root = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_TRUE(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)))
        << "What to Clear has its pages";
    EXPECT_EQ(savedOptions()->general.treeState & 0x1u, 0x1u);

    ::SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root));
    EXPECT_EQ(savedOptions()->general.treeState & 0x1u, 0u) << "Save writes the tree as it is";
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    ASSERT_TRUE(exitProgram());
    OptionSet saved;
    ASSERT_TRUE(program.readSettings(saved));
    EXPECT_EQ(saved.general.treeState & 0x1u, 0x1u);
}

struct PageOnView {
    const char* name;
    int pageId;
    int uniqueControl;
};
// In the tree's order; each browser row's page by its history box.
std::vector<PageOnView> everyPage() {
    std::vector<PageOnView> pages = {
        {"browser-hint", 345, 605}, {"settings", 349, 697},
        {"shredder", 350, 1029},    {"internet-explorer", 360, 917},
        {"firefox", 361, 940},      {"safari", 362, 968},
        {"opera", 363, 920},        {"mozilla", 364, 922},
        {"netscape", 365, 919},
    };
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        pages.push_back({browser.scope, browser.pageId, browser.control(ChromiumItem::History)});
    for (int row = 1; row < kFirefoxBrowserCount; ++row)
        pages.push_back({kFirefoxBrowsers[row].scope, kFirefoxBrowsers[row].pageId,
                         kFirefoxBrowsers[row].control(FirefoxItem::History)});
    const PageOnView rest[] = {
        {"what-to-clear", 372, 1003}, {"windows", 374, 1134},         {"applications", 375, 952},
        {"folders", 376, 1180},       {"cookies-to-keep", 377, 1314}, {"about", 388, 550},
        {"check-updates", 389, 1042},
    };
    pages.insert(pages.end(), std::begin(rest), std::end(rest));
    return pages;
}

// From the default size, each page shows whole: the window grows for a larger page, inside the
// screen's work area, and never shrinks back for a smaller one.
TEST_F(PageTest, EveryPageShowsWholeFromTheDefaultWindowSize) {
    startProgram();
    RECT before = {};
    ::GetWindowRect(main, &before);
    // The default size, or larger where the first page needs it.
    EXPECT_GE(before.right - before.left, 650);
    EXPECT_GE(before.bottom - before.top, 450);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT largest = before;
    for (const PageOnView& shown : everyPage()) {
        HWND page = showPage(shown.pageId, shown.uniqueControl);
        ASSERT_TRUE(page) << shown.name;
        RECT visible = {};
        RECT pageRect = {};
        ::GetWindowRect(page, &pageRect);
        const RECT client = clientOnScreen(main);
        ::IntersectRect(&visible, &pageRect, &client);
        for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child)) continue;
            RECT rect = {};
            ::GetWindowRect(child, &rect);
            EXPECT_EQ(sticksOut(rect, visible), "") << shown.name << ": control " << ::GetDlgCtrlID(child);
        }
        RECT window = {};
        ::GetWindowRect(main, &window);
        EXPECT_EQ(sticksOut(window, work), "") << shown.name;
        EXPECT_GE(window.right - window.left, largest.right - largest.left)
            << shown.name << ": never shrinks";
        EXPECT_GE(window.bottom - window.top, largest.bottom - largest.top)
            << shown.name << ": never shrinks";
        largest = window;
        EXPECT_TRUE(saveScreenshot(main, std::string("fit-page-") + shown.name));
    }
    EXPECT_GT(largest.right - largest.left, 650) << "a larger page made the window larger";
}

TEST_F(PageTest, ALargerWindowTheUserChoseKeepsItsSize) {
    options.general.windowLeft = options.general.windowTop = 10;
    options.general.windowWidth = 1000;
    options.general.windowHeight = 760;
    startProgram();
    for (const PageOnView& shown : everyPage())
        ASSERT_TRUE(showPage(shown.pageId, shown.uniqueControl)) << shown.name;
    RECT window = {};
    ::GetWindowRect(main, &window);
    EXPECT_EQ(window.right - window.left, 1000);
    EXPECT_EQ(window.bottom - window.top, 760);
    // Saved at exit as the window's own size.
    ASSERT_TRUE(exitProgram());
    OptionSet saved;
    ASSERT_TRUE(program.readSettings(saved));
    EXPECT_EQ(saved.general.windowWidth, 1000u);
    EXPECT_EQ(saved.general.windowHeight, 760u);
}

// Visual styles as Windows shows them to a program with the common controls 6 manifest.
class LightTheme {
  public:
    LightTheme() {
        HKEY key = nullptr;
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
        ::RegCloseKey(key);
        saved_.emplace_back(std::make_unique<SavedRegistryValue>(kKey, L"ThemeActive"));
        saved_.emplace_back(std::make_unique<SavedRegistryValue>(kKey, L"DllName"));
        saved_.emplace_back(std::make_unique<SavedRegistryValue>(kKey, L"ColorName"));
        saved_.emplace_back(std::make_unique<SavedRegistryValue>(kKey, L"SizeName"));
        wchar_t windows[MAX_PATH] = {};
        ::GetWindowsDirectoryW(windows, MAX_PATH);
        styles_ = std::wstring(windows) + L"\\resources\\themes\\light\\light.msstyles";
        set(L"ThemeActive", L"1");
        set(L"DllName", styles_);
        set(L"ColorName", L"Blue");
        set(L"SizeName", L"NormalSize");
    }
    bool available() const { return pathExists(styles_); }

  private:
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
    void set(const wchar_t* name, const std::wstring& value) const {
        ::RegSetValueExW(saved_.front()->key(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    std::vector<std::unique_ptr<SavedRegistryValue>> saved_;
    std::wstring styles_;
};

TEST_F(PageTest, ScreenshotsOfEveryPageTheBoxesAndTheTrayMenuWithVisualStyles) {
    LightTheme theme;
    ASSERT_TRUE(theme.available());
    selectNothing(options); // the box shots come from a CLEAR
    startProgram();
    for (const PageOnView& shot : everyPage()) {
        HWND page = showPage(shot.pageId, shot.uniqueControl);
        ASSERT_TRUE(page) << shot.name;
        EXPECT_TRUE(::IsWindowVisible(page)) << shot.name;
        EXPECT_TRUE(saveScreenshot(main, std::string("styled-page-") + shot.name));
    }
    HWND windows = showPage(374, 1134);
    answering(
        kYes, 2, [&] { press(windows, kWindowsClear); }, "styled-box");
    const UINT kMsgTrayIcon = 10001;
    ::PostMessageW(main, kMsgTrayIcon, 150, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (menu = ::FindWindowW(L"#32768", nullptr)) && ::IsWindowVisible(menu); }));
    settle(main);
    EXPECT_TRUE(saveScreenshot(menu, "styled-tray-menu"));
    ::PostMessageW(main, WM_CANCELMODE, 0, 0);
    waitUntil([&] { return !::IsWindowVisible(menu); });
}

} // namespace
