// The program as a user meets it: started twice, behind its password, in the tray, cleaning,
// switching pages and exiting, driven through its own windows.
#include "tests/app/ShellFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Screenshot.h"

#include <commctrl.h>

namespace {

const char kNothingSelected[] = "Please select items you want to clear in 'What to clear' windows.";

HTREEITEM rootItem(HWND tree, int index) {
    HTREEITEM item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < index && item; ++i)
        item = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    return item;
}

HTREEITEM selectedItem(HWND tree) {
    return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

bool onScreen(const RECT& rect) {
    RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT common = {};
    return ::IntersectRect(&common, &rect, &screen) && ::EqualRect(&common, &rect);
}

TEST_F(ShellTest, SecondStartBringsTheFirstCopyForwardRestoredFromMinimised) {
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    EXPECT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));
    settle(main);
    saveScreenshot(main, "main-window");

    ::ShowWindow(main, SW_MINIMIZE);
    ASSERT_TRUE(waitUntil([&] { return ::IsIconic(main) != FALSE; }));
    ASSERT_TRUE(program.startAndWaitForSecond());
    EXPECT_TRUE(waitUntil([&] { return !::IsIconic(main) && ::IsWindowVisible(main); }));
    EXPECT_TRUE(program.running());
}

TEST_F(ShellTest, PasswordPromptGuardsTheHiddenWindow) {
    options.settings.passwordProtect = 1;
    options.setPassword("secret");
    options.general.windowShow = 0;
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    settle(main);
    EXPECT_FALSE(::IsWindowVisible(main));

    const DWORD second = program.startSecond();
    HWND prompt = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (prompt = ProgramUnderTest::findWindow(second, "Enter password")) != nullptr; }));
    settle(prompt);
    saveScreenshot(prompt, "password-prompt");
    HWND ok = ::GetDlgItem(prompt, IDOK);

    std::vector<SeenBox> seen = answering(
        1, 1, [&] { ::PostMessageW(ok, BM_CLICK, 0, 0); }, "password-empty", second);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].text, "Please enter password.");

    ::SetDlgItemTextW(prompt, 1023, L"wrong");
    seen = answering(
        1, 1, [&] { ::PostMessageW(ok, BM_CLICK, 0, 0); }, {}, second);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Wrong password.");
    settle(prompt);
    EXPECT_TRUE(::IsWindow(prompt)) << "the prompt stays after a wrong password";

    ::PostMessageW(prompt, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(waitUntil([&] { return !::IsWindow(prompt); }));
    settle(main);
    EXPECT_FALSE(::IsWindowVisible(main)) << "Cancel leaves the window hidden";

    const DWORD third = program.startSecond();
    ASSERT_TRUE(waitUntil(
        [&] { return (prompt = ProgramUnderTest::findWindow(third, "Enter password")) != nullptr; }));
    ::SetDlgItemTextW(prompt, 1023, L"secret");
    ::PostMessageW(::GetDlgItem(prompt, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));
}

TEST_F(ShellTest, CloseBoxHidesAndTheTrayIconBringsTheWindowBack) {
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));

    ::PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(waitUntil([&] { return !::IsWindowVisible(main); }));
    settle(main);
    EXPECT_TRUE(program.running());

    ::PostMessageW(main, kMsgTrayIcon, kTrayIconId, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    if (waitUntil([&] { return (menu = ::FindWindowW(L"#32768", nullptr)) && ::IsWindowVisible(menu); })) {
        saveScreenshot(menu, "tray-menu");
        ::PostMessageW(main, WM_CANCELMODE, 0, 0);
        waitUntil([&] { return !::IsWindowVisible(menu); });
    }

    ::PostMessageW(main, kMsgTrayIcon, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) && !::IsIconic(main); }));
}

TEST_F(ShellTest, CleanWithNothingSelectedWarnsAndPageFileAloneStillConfirms) {
    selectNothing(options);
    options.general.confirmAfterClear = 1;
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    std::vector<SeenBox> seen = answering(
        1, 1, [&] { program.command(kCmdClearAll); }, "nothing-selected");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Warning");
    EXPECT_EQ(seen[0].text, kNothingSelected);
    ASSERT_TRUE(exitProgram());

    options.windows.pageFileAtShutdown = 1;
    ProgramUnderTest again{builtProgramPath()};
    again.writeSettings(options);
    again.start();
    ASSERT_TRUE(again.waitForMainWindow());
    BoxAnswerer answerer(Answer::button, 1, {}, again.processId());
    again.command(kCmdClearAll);
    ASSERT_TRUE(answerer.waitFor(1));
    EXPECT_EQ(answerer.seen()[0].caption, "Quillonvastrene Portable");
    EXPECT_EQ(answerer.seen()[0].text, "All selected items have been deleted.");
}

TEST_F(ShellTest, RefusedPageSwitchKeepsThePageAndItsUnappliedChanges) {
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));
    settle(main);
    saveScreenshot(main, "what-to-clear-page");
    HWND tree = treeOf(main);
    ASSERT_TRUE(tree);
    HTREEITEM whatToClear = rootItem(tree, 0);
    // The root item that shows the shredder page, wherever the other pages put it.
    HWND page = pageWith(main, 1029);
    ASSERT_TRUE(page);
    HTREEITEM shredder = nullptr;
    for (int i = 1; !shredder && rootItem(tree, i); ++i) {
        ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(rootItem(tree, i)));
        if (::IsWindowVisible(page)) shredder = rootItem(tree, i);
    }
    ASSERT_TRUE(whatToClear && shredder);
    ::SendMessageW(::GetDlgItem(page, 1029), BM_CLICK, 0, 0);
    EXPECT_EQ(::IsDlgButtonChecked(page, 1029), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 929))) << "Apply enabled by the change";
    settle(main);
    saveScreenshot(main, "shredder-page");

    std::vector<SeenBox> seen = answering(2, 1, [&] {
        ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(whatToClear));
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "You didn't apply any changes. Do you want to reset them?");
    EXPECT_EQ(selectedItem(tree), shredder);
    EXPECT_TRUE(::IsWindowVisible(page));
    EXPECT_EQ(::IsDlgButtonChecked(page, 1029), static_cast<UINT>(BST_CHECKED))
        << "the unapplied change stays";

    seen = answering(1, 1, [&] {
        ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(whatToClear));
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(selectedItem(tree), whatToClear);
    EXPECT_FALSE(::IsWindowVisible(page));
    EXPECT_EQ(::IsDlgButtonChecked(page, 1029), static_cast<UINT>(BST_UNCHECKED)) << "Yes resets the page";
}

TEST_F(ShellTest, ExitWithClearOnExitAndNothingSelectedKeepsRunning) {
    selectNothing(options);
    options.settings.clearOnExit = 1;
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    std::vector<SeenBox> seen = answering(1, 1, [&] { program.command(kCmdExit); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kNothingSelected);
    settle(main);
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(::IsWindow(main));
}

TEST_F(ShellTest, SettingsAreSavedAtExitAndAHiddenWindowStaysHidden) {
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));
    ::SetWindowPos(main, nullptr, 110, 120, 720, 540, SWP_NOZORDER);
    HWND page = pageWith(main, 1032);
    ASSERT_TRUE(page);
    ::SendMessageW(::GetDlgItem(page, 1032), BM_CLICK, 0, 0); // written at once, no Apply
    ::PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(waitUntil([&] { return !::IsWindowVisible(main); }));
    ASSERT_TRUE(exitProgram());

    OptionSet saved;
    ASSERT_TRUE(program.readSettings(saved));
    EXPECT_EQ(saved.general.windowShow, 0u);
    EXPECT_EQ(saved.general.windowLeft, 110u);
    EXPECT_EQ(saved.general.windowTop, 120u);
    EXPECT_EQ(saved.general.windowWidth, 720u);
    EXPECT_EQ(saved.general.windowHeight, 540u);
    EXPECT_NE(saved.general.confirmAfterClear, options.general.confirmAfterClear);

    program.start();
    main = program.waitForMainWindow();
    ASSERT_TRUE(main);
    settle(main);
    EXPECT_FALSE(::IsWindowVisible(main));
}

TEST_F(ShellTest, ReadOnlySettingsFileAtExitShowsOneBoxAndStillExits) {
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    settle(main);
    ::SetFileAttributesW(program.settingsPath().c_str(), FILE_ATTRIBUTE_READONLY);
    BoxAnswerer answerer(Answer::button, 1, "settings-read-only", program.processId());
    program.command(kCmdExit);
    EXPECT_TRUE(program.waitForExit());
    const std::vector<SeenBox> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
}

// A drive removed at exit, or a program folder taken away: the save cannot even start. There is no
// full drive to be had here without mounting one; a failed write takes the same way out (the
// temporary file goes, settings.dat is never touched).
TEST_F(ShellTest, ProgramFolderGoneAtExitShowsOneBoxExitsAndKeepsTheOldSettings) {
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    settle(main);
    const std::string before = readTestFile(program.settingsPath());
    ASSERT_FALSE(before.empty());
    // The program works in its own folder, which therefore cannot be renamed; the folder above it can.
    const std::wstring& folder = program.folder();
    const std::wstring runs = folder.substr(0, folder.rfind(L'\\'));
    const std::wstring movedRuns = runs + L"-moved";
    const std::wstring moved = movedRuns + folder.substr(runs.size());
    ASSERT_TRUE(::MoveFileW(runs.c_str(), movedRuns.c_str())) << "error " << ::GetLastError();

    BoxAnswerer answerer(Answer::button, 1, "settings-folder-gone", program.processId());
    program.command(kCmdExit);
    const bool exited = program.waitForExit();
    answerer.finish();
    const std::string after = readTestFile(moved + L"\\settings.dat");
    const bool temporaryLeft = pathExists(moved + L"\\settings.dat.tmp") || pathExists(folder);
    ::MoveFileW(movedRuns.c_str(), runs.c_str());

    EXPECT_TRUE(exited);
    const std::vector<SeenBox> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].text, "File open error 3");
    EXPECT_EQ(after, before) << "the settings of before stay whole";
    EXPECT_FALSE(temporaryLeft) << "the failed save leaves nothing behind";
}

struct Geometry {
    const char* name;
    std::int32_t left, top, width, height, splitter;
};

TEST_F(ShellTest, WildGeometryStillOpensAUsableWindowOnTheScreen) {
    const Geometry cases[] = {
        {"far off, huge", -40000, 90000, 2000000000, 2000000000, 2000000000},
        {"negative size", 300, 200, -500, -20, -7},
    };
    for (const Geometry& g : cases) {
        ProgramUnderTest run{builtProgramPath()};
        options.general.windowLeft = static_cast<std::uint32_t>(g.left);
        options.general.windowTop = static_cast<std::uint32_t>(g.top);
        options.general.windowWidth = static_cast<std::uint32_t>(g.width);
        options.general.windowHeight = static_cast<std::uint32_t>(g.height);
        options.general.splitterPosition = g.splitter;
        options.settings.hotKeyClear = 0xFFFFFFFFu;
        options.settings.hotKeyCloseAndClear = 0x7FFF7FFFu;
        run.writeSettings(options);
        run.start();
        HWND main = run.waitForMainWindow();
        ASSERT_TRUE(main) << g.name;
        ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; })) << g.name;
        settle(main);
        RECT rect = {};
        ::GetWindowRect(main, &rect);
        EXPECT_TRUE(onScreen(rect)) << g.name;
        EXPECT_GE(rect.right - rect.left, 480) << g.name;
        EXPECT_GE(rect.bottom - rect.top, 300) << g.name;
        HWND page = pageWith(main, 1000);
        ASSERT_TRUE(page) << g.name;
        RECT pageRect = {};
        ::GetWindowRect(page, &pageRect);
        EXPECT_GE(pageRect.right - pageRect.left, 200) << g.name << ": the page keeps room";
        RECT treeRect = {};
        ::GetWindowRect(treeOf(main), &treeRect);
        EXPECT_GE(treeRect.right - treeRect.left, 190) << g.name << ": the tree keeps its minimum";
    }
}

} // namespace
