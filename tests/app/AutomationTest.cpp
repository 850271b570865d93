// What the running program does without being asked: hot keys typed through the X server, the
// scheduler's tick, the browser-close and Skype-quit watches with stand-in programs, and the paste
// hook with a real paste into another program.
#include "tests/app/ShellFixture.h"
#include "options/ChromiumBrowsers.h"
#include "tests/engine/registry/TestKeys.h"
#include "tests/fakeapp/FakeApps.h"
#include "tests/support/ChromiumRowFolders.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"

#include <shlobj.h>

namespace {

const UINT_PTR kSchedulerTimer = 11;
const UINT_PTR kBrowserCloseTimer = 15;
const UINT_PTR kSkypeQuitTimer = 16;
const int kHotKeyClear = 156;
const char kTypedUrls[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
const char kSecret[] = "secret words";

class Automation : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        selectNothing(options);
        options.windows.clipboard = 1;
        options.general.confirmAfterClear = 1; // automatic cleans never confirm
    }

    HWND startShown() {
        HWND main = startWith(options);
        EXPECT_TRUE(main);
        EXPECT_TRUE(waitUntil([&] { return main && ::IsWindowVisible(main); }));
        settle(main);
        return main;
    }

    // A tick of one of the program's timers, as the system would bring it; returns once handled.
    static void tick(HWND main, UINT_PTR timer) { deliver(main, WM_TIMER, timer); }
    // Handled once this returns: a posted message would come after the test's own checks.
    static void deliver(HWND window, UINT message, WPARAM wParam) {
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(window, message, wParam, 0, SMTO_NORMAL, 120000, &ignored);
    }
};

// The Chromium browsers, known by executable and window class, with their History held open as a
// running browser does; their bookmarks stay.
struct ChromiumStandIn {
    std::string executable; // where the process guard takes it for its browser
    std::string title;
    std::wstring profile;
};
// A browser's window title as it shows a new tab; Edge's holds a zero-width space.
std::string newTabTitle(const ChromiumBrowser& browser) {
    const std::string scope = browser.scope;
    if (scope == "edge") return "New tab - Microsoft\xE2\x80\x8B Edge";
    if (scope == "vivaldi") return "Vivaldi";
    return std::string("New Tab - ") + browser.pageLabel;
}
std::vector<ChromiumStandIn> chromiumStandIns() {
    std::vector<ChromiumStandIn> standIns;
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        standIns.push_back({fakeInstallPath(browser.installMark, browser.executable), newTabTitle(browser),
                            chromiumFirstProfile(browser)});
    return standIns;
}
// The browser's folders, then its maker's when that is left empty.
void removeBrowserFolder(const ChromiumBrowser& browser) {
    for (const std::wstring& folder : chromiumBrowserFolders(browser)) {
        removeTestTree(folder);
        ::RemoveDirectoryW(folder.c_str());
    }
}

TEST_F(Automation, HotKeysTypedForRealClearWithoutABoxAndCloseTheBrowsersFirst) {
    options.browser.history |= kBitIe;
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        options.browser.history |= browser.bit;
    options.general.askCloseBrowser = 1; // a browser still open at the clean would bring a question
    HWND main = startShown();
    ASSERT_TRUE(main);
    BoxAnswerer answerer(Answer::button, 1, {}, program.processId());

    const char* const title = "Quillonvastrene Portable";
    ASSERT_TRUE(putClipboardText(kSecret));
    EXPECT_TRUE(pressHotKey(title, "ctrl+shift+c", [] { return clipboardText().empty(); }))
        << "Ctrl+Shift+C cleared";

    FakeApps apps;
    std::vector<HWND> browsers = {apps.start("iexplore.exe", "Start - Windows Internet Explorer")};
    for (const ChromiumStandIn& b : chromiumStandIns()) {
        const std::wstring& profile = b.profile;
        writeTestFile(profile + L"\\History", "visited");
        writeTestFile(profile + L"\\Bookmarks", "{\"roots\": {}}");
        browsers.push_back(apps.start(
            b.executable, b.title, "--class Chrome_WidgetWin_1 --lock \"" + narrow(profile) + "\\History\""));
    }
    for (HWND browser : browsers)
        ASSERT_TRUE(browser);
    makeValue(HKEY_CURRENT_USER, kTypedUrls, "url1", "http://typed.example/");
    ASSERT_TRUE(putClipboardText(kSecret));
    const auto allClosed = [&] {
        for (HWND browser : browsers)
            if (::IsWindow(browser)) return false;
        return true;
    };
    const bool closed = pressHotKey(title, "ctrl+shift+e", allClosed);
    EXPECT_TRUE(closed) << "Ctrl+Shift+E closed every browser";
    if (closed) {
        for (HWND browser : browsers)
            EXPECT_TRUE(apps.waitExited(browser));
    }
    EXPECT_TRUE(waitUntil([] { return clipboardText().empty(); })) << "and then cleared";
    EXPECT_TRUE(waitUntil([] { return !keyExists(HKEY_CURRENT_USER, kTypedUrls); }));
    settle(main); // the clean is over
    for (const ChromiumStandIn& b : chromiumStandIns()) {
        const std::wstring& profile = b.profile;
        EXPECT_FALSE(pathExists(profile + L"\\History")) << b.executable;
        EXPECT_TRUE(pathExists(profile + L"\\Bookmarks")) << b.executable;
    }
    answerer.finish();
    EXPECT_TRUE(answerer.seen().empty()) << answerer.seen()[0].text;
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        removeBrowserFolder(browser);
}

// The other four keys come with the Settings page's Apply; each acts on the browsers at once.
TEST_F(Automation, HiddenHotKeysActOnTheBrowsersOnceApplied) {
    options.windows.clipboard = 0;
    FakeApps apps;
    HWND browser = apps.start("firefox.exe", "Start - Mozilla Firefox");
    HWND chrome = apps.start("chrome.exe", "New Tab - Google Chrome", "--class Chrome_WidgetWin_1");
    ASSERT_TRUE(browser && chrome);
    HWND main = startShown();
    ASSERT_TRUE(main);
    ASSERT_EQ(::SendMessageW(main, 10035, 349, 0), 0); // the Settings page
    HWND page = pageWith(main, 942);
    ASSERT_TRUE(page);
    ::SendMessageW(::GetDlgItem(page, 942), BM_CLICK, 0, 0);
    deliver(page, WM_COMMAND, MAKEWPARAM(683, BN_CLICKED));

    const auto press = [](const char* keys, const std::function<bool()>& done) {
        return pressHotKey("Quillonvastrene Portable", keys, done);
    };
    EXPECT_TRUE(press("ctrl+shift+h", [&] {
        return !::IsWindowVisible(browser) && !::IsWindowVisible(chrome);
    })) << "hidden";
    EXPECT_TRUE(press("ctrl+shift+s", [&] {
        return ::IsWindowVisible(browser) && ::IsWindowVisible(chrome);
    })) << "shown again";
    EXPECT_TRUE(press("ctrl+shift+m", [&] { return ::IsIconic(browser) != FALSE; })) << "minimised";
    const bool closed = press("ctrl+shift+q", [&] { return !::IsWindow(browser) && !::IsWindow(chrome); });
    EXPECT_TRUE(closed) << "closed";
    if (closed) {
        EXPECT_TRUE(apps.waitExited(browser));
        EXPECT_TRUE(apps.waitExited(chrome));
    }
}

TEST_F(Automation, SchedulerTickClearsWithoutABox) {
    HWND main = startShown();
    ASSERT_TRUE(main);
    BoxAnswerer answerer(Answer::button, 1, {}, program.processId());
    ASSERT_TRUE(putClipboardText(kSecret));
    tick(main, kSchedulerTimer);
    EXPECT_EQ(clipboardText(), "");
    answerer.finish();
    EXPECT_TRUE(answerer.seen().empty());
}

TEST_F(Automation, ClearsAtStartAndWhenTheSessionEnds) {
    options.settings.clearOnStart = 1;
    ASSERT_TRUE(putClipboardText(kSecret));
    HWND main = startShown();
    ASSERT_TRUE(main);
    BoxAnswerer answerer(Answer::button, 1, {}, program.processId());
    EXPECT_EQ(clipboardText(), "") << "cleared at start";
    answerer.finish();
    EXPECT_TRUE(answerer.seen().empty());
    ASSERT_TRUE(exitProgram());

    options.settings.clearOnStart = 0;
    options.settings.clearOnExit = 1;
    ProgramUnderTest again{builtProgramPath()};
    again.writeSettings(options);
    again.start();
    main = again.waitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(putClipboardText(kSecret));
    BoxAnswerer atExit(Answer::button, 1, {}, again.processId());
    ::PostMessageW(main, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(again.waitForExit());
    EXPECT_EQ(clipboardText(), "") << "cleared at the end of the session";
    atExit.finish();
    EXPECT_TRUE(atExit.seen().empty());
}

// A tick that comes while the warning of the one before is still open (its modal loop lets it in)
// adds no second box: away for hours, the user finds one warning, not one per period.
TEST_F(Automation, TicksDoNotPileUpWarningsBehindAnOpenOne) {
    selectNothing(options);
    HWND main = startShown();
    ASSERT_TRUE(main);
    ::PostMessageW(main, WM_TIMER, kSchedulerTimer, 0);
    HWND warning = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (warning = ProgramUnderTest::findWindow(program.processId(), "Warning")) != nullptr; }));
    DWORD_PTR ignored = 0;
    // Returns at once unless the tick opened a box of its own inside the open one.
    const bool handled =
        ::SendMessageTimeoutW(main, WM_TIMER, kSchedulerTimer, 0, SMTO_NORMAL, 10000, &ignored) != 0;
    BoxAnswerer answerer(Answer::button, 1, {}, program.processId());
    EXPECT_TRUE(answerer.waitFor(1));
    settle(main);
    answerer.finish();
    EXPECT_TRUE(handled);
    EXPECT_EQ(answerer.seen().size(), 1u);
}

// The save at the end of the exit fails on a read-only settings.dat: its box keeps the exit
// waiting, and a hot key that comes meanwhile must not start a clean.
TEST_F(Automation, HotKeyDuringTheExitDoesNothing) {
    HWND main = startShown();
    ASSERT_TRUE(main);
    ::SetFileAttributesW(program.settingsPath().c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(putClipboardText(kSecret));
    program.command(kCmdExit);
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (box = ProgramUnderTest::findWindow(program.processId(), "Error")) != nullptr; }));
    deliver(main, WM_HOTKEY, kHotKeyClear);
    EXPECT_EQ(clipboardText(), kSecret);
    BoxAnswerer answerer(Answer::button, 1, {}, program.processId());
    EXPECT_TRUE(program.waitForExit());
    EXPECT_EQ(clipboardText(), kSecret);
}

TEST_F(Automation, BrowserCloseWatchClearsOnceTheLastWindowOfTheBrowserCloses) {
    options.windows.clipboard = 0;
    options.browser.history |= kBitIe;
    options.general.clearOnBrowserClose = 1;
    FakeApps apps;
    HWND first = apps.start("iexplore.exe", "One - Windows Internet Explorer");
    HWND second = apps.start("iexplore.exe", "Two - Windows Internet Explorer");
    ASSERT_TRUE(first && second);
    makeValue(HKEY_CURRENT_USER, kTypedUrls, "url1", "http://typed.example/");
    HWND main = startShown();
    ASSERT_TRUE(main);
    tick(main, kBrowserCloseTimer); // the watch sees both windows

    ::PostMessageW(first, WM_CLOSE, 0, 0);
    ASSERT_TRUE(apps.waitExited(first));
    tick(main, kBrowserCloseTimer);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kTypedUrls)) << "one of two windows closed: nothing yet";

    ::PostMessageW(second, WM_CLOSE, 0, 0);
    ASSERT_TRUE(apps.waitExited(second));
    // The watch's own timer, armed at start, notices within a tick or two.
    EXPECT_TRUE(waitUntil([] { return !keyExists(HKEY_CURRENT_USER, kTypedUrls); }));
}

// Every Chromium browser after Chrome runs; the second of them closes.
TEST_F(Automation, BrowserCloseWatchClearsOnlyTheChromiumBrowserThatClosed) {
    options.windows.clipboard = 0;
    std::vector<const ChromiumBrowser*> running;
    for (int row = 1; row < kChromiumBrowserCount; ++row)
        running.push_back(&kChromiumBrowsers[row]);
    ASSERT_GE(running.size(), 2u);
    for (const ChromiumBrowser* browser : running)
        options.browser.history |= browser->bit;
    options.general.clearOnBrowserClose = 1;
    const auto historyOf = [&](const ChromiumBrowser* browser) {
        return chromiumFirstProfile(*browser) + L"\\History";
    };
    for (const ChromiumBrowser* browser : running)
        writeTestFile(historyOf(browser), "visited");
    FakeApps apps;
    std::vector<HWND> windows;
    for (const ChromiumBrowser* browser : running)
        windows.push_back(apps.start(fakeInstallPath(browser->installMark, browser->executable),
                                     std::string("New tab - ") + browser->pageLabel));
    for (HWND window : windows)
        ASSERT_TRUE(window);
    HWND main = startShown();
    ASSERT_TRUE(main);
    tick(main, kBrowserCloseTimer); // the watch sees them all

    ::PostMessageW(windows[1], WM_CLOSE, 0, 0);
    ASSERT_TRUE(apps.waitExited(windows[1]));
    EXPECT_TRUE(waitUntil([&] { return !pathExists(historyOf(running[1])); }));
    tick(main, kBrowserCloseTimer);
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (i != 1) {
            EXPECT_TRUE(pathExists(historyOf(running[i]))) << running[i]->programName << " still runs";
        }
    }
    for (const ChromiumBrowser* browser : running)
        removeBrowserFolder(*browser);
}

TEST_F(Automation, SkypeQuitWatchRunsTheSkypeTasksAfterSkypeQuits) {
    options.windows.clipboard = 0;
    options.apps.skypeCalls = 1;
    options.apps.skypeOnQuit = 1;
    const std::wstring skype = widen(specialFolderPath(CSIDL_APPDATA)) + L"\\Skype";
    ASSERT_NE(skype, L"\\Skype");
    const std::wstring callLog = skype + L"\\alice\\call256.dbb";
    writeTestFile(callLog, "log");
    FakeApps apps;
    HWND skypeWindow = apps.start("skype.exe", "Skype");
    ASSERT_TRUE(skypeWindow);
    HWND main = startShown();
    ASSERT_TRUE(main);
    BoxAnswerer answerer(Answer::button, 1, {}, program.processId());
    tick(main, kSkypeQuitTimer);
    EXPECT_TRUE(pathExists(callLog)) << "Skype still runs";

    ::PostMessageW(skypeWindow, WM_CLOSE, 0, 0);
    ASSERT_TRUE(apps.waitExited(skypeWindow));
    tick(main, kSkypeQuitTimer);
    EXPECT_TRUE(waitUntil([&] { return !pathExists(callLog); })) << "the calls went after Skype quit";
    answerer.finish();
    EXPECT_TRUE(answerer.seen().empty()) << "no Skype prompt";
    removeTestTree(skype);
}

struct PasteCase {
    const char* name;
    Flag ctrlV, shiftInsert;
    const char* keys;
    bool emptied;
};

TEST_F(Automation, PasteIntoAnotherProgramEmptiesTheClipboardOnlyWhenAsked) {
    const PasteCase cases[] = {
        {"Ctrl+V", 1, 0, "ctrl+v", true},
        {"Shift+Insert", 0, 1, "shift+Insert", true},
        {"both off", 0, 0, "ctrl+v", false},
    };
    options.windows.clipboard = 0;
    for (const PasteCase& c : cases) {
        ProgramUnderTest run{builtProgramPath()};
        options.settings.clearClipboardCtrlV = c.ctrlV;
        options.settings.clearClipboardShiftIns = c.shiftInsert;
        run.writeSettings(options);
        run.start();
        ASSERT_TRUE(run.waitForMainWindow()) << c.name;

        FakeApps apps;
        HWND editor = apps.start("editor.exe", "Editor", "--edit");
        ASSERT_TRUE(editor) << c.name;
        HWND edit = ::GetDlgItem(editor, 100);
        ASSERT_TRUE(focusWindowTitled("Editor")) << c.name;
        ASSERT_TRUE(putClipboardText(kSecret)) << c.name;
        ASSERT_TRUE(typeKeys(c.keys)) << c.name;
        EXPECT_TRUE(waitUntil([&] { return textOfWindow(edit) == kSecret; }))
            << c.name << ": the paste arrived";
        if (c.emptied) {
            EXPECT_TRUE(waitUntil([] { return clipboardText().empty(); })) << c.name;
        } else {
            // Nothing to wait for: the hook empties well within this when it is asked to.
            ::Sleep(2000);
            EXPECT_EQ(clipboardText(), kSecret) << c.name;
        }
    }
}

// Something copied in the short wait between the paste and the emptying is not what was pasted.
TEST_F(Automation, ACopyMadeAfterAPasteSurvivesThePasteHook) {
    options.windows.clipboard = 0;
    options.settings.clearClipboardCtrlV = 1;
    ProgramUnderTest run{builtProgramPath()};
    run.writeSettings(options);
    run.start();
    ASSERT_TRUE(run.waitForMainWindow());

    FakeApps apps;
    HWND editor = apps.start("editor.exe", "Editor", "--edit");
    ASSERT_TRUE(editor);
    HWND edit = ::GetDlgItem(editor, 100);
    ASSERT_TRUE(focusWindowTitled("Editor"));
    ASSERT_TRUE(putClipboardText(kSecret));
    ASSERT_TRUE(typeKeys("ctrl+v"));
    ASSERT_TRUE(waitUntil([&] { return textOfWindow(edit) == kSecret; }));
    // The hook waits 300 ms after the key came up before it empties.
    ASSERT_TRUE(putClipboardText("copied after the paste"));
    // Nothing to wait for: the hook's last try to empty comes 2.3 s after the paste.
    ::Sleep(2500);
    EXPECT_EQ(clipboardText(), "copied after the paste");
}

} // namespace
