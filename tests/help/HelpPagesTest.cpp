// The About and Help pages in the real program, reached by their commands as from the tray.
#include "tests/help/HelpPagesFixture.h"
#include "framework/Utf8.h"
#include "tests/support/SavedRegistryValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Screenshot.h"

#include <htmlhelp.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <string>

namespace {

// These are the control ids on the About page; kPictureAt is the picture's top-left corner in the
// page's client coordinates.
const int kAboutName = 550;
const int kAboutVersion = 551;
const int kAboutSite = 552;
const POINT kPictureAt = {150, 150};

// Everything before the last backslash; with no backslash, substr returns the whole path.
std::wstring builtFolder() {
    const std::wstring program = builtProgramPath();
    return program.substr(0, program.rfind(L'\\'));
}

// What the screen shows at a point of a window's client area.
COLORREF shownAt(HWND window, int x, int y) {
    POINT point = {x, y};
    ::ClientToScreen(window, &point);
    // This reads the screen, not the window's own drawing, so the point must be uncovered for the
    // colour to mean anything.
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, point.x, point.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

TEST_F(ShellTest, AboutShowsNameVersionLinkAndAPictureWithoutItsBlue) {
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    program.command(kCmdAbout);
    HWND name = controlIn(main, kAboutName);
    ASSERT_TRUE(name);
    ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(name) != FALSE; }));
    settle(main);
    HWND page = ::GetParent(name);
    ::RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    settle(main);
    saveScreenshot(main, "about-page");

    EXPECT_EQ(controlText(name), "Quillonvastrene Portable 7.7");
    HWND version = controlIn(main, kAboutVersion);
    // The version control holds the version with a leading space but is hidden and disabled; the
    // visible name carries the version itself.
    EXPECT_EQ(controlText(version), " 7.7");
    EXPECT_FALSE(::IsWindowVisible(version));
    EXPECT_FALSE(::IsWindowEnabled(version));
    EXPECT_EQ(controlText(controlIn(main, kAboutSite)), "http://www.tandrel.example");

    // The picture's corner is blue in the bitmap and must show the page; its middle is drawn.
    const COLORREF background = ::GetSysColor(COLOR_BTNFACE);
    // Both points lie in the bitmap's blue corners and must show the page colour; the middle point
    // is drawn and must be neither the page colour nor pure blue.
    EXPECT_EQ(shownAt(page, kPictureAt.x + 1, kPictureAt.y + 1), background);
    EXPECT_EQ(shownAt(page, kPictureAt.x + 151, kPictureAt.y + 163), background);
    const COLORREF drawn = shownAt(page, kPictureAt.x + 76, kPictureAt.y + 140);
    EXPECT_NE(drawn, background);
    EXPECT_NE(drawn, RGB(0, 0, 255));
}

// Only lines ended by a newline are kept: "a\nb\n" gives {"a", "b"}, "a\nb" gives {"a"}, and empty
// text gives nothing.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

BOOL CALLBACK findHelpWindow(HWND child, LPARAM found) {
    // The 32-character buffer cuts longer titles to 31 characters, so only an exact "help window"
    // matches; returning FALSE stops the enumeration at the first match.
    wchar_t text[32] = {};
    ::GetWindowTextW(child, text, 32);
    if (std::wstring(text) != L"help window") return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The help window the stand-in library made, anywhere below the main window.
HWND helpWindowIn(HWND mainWindow) {
    HWND found = nullptr;
    ::EnumChildWindows(mainWindow, findHelpWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

SIZE clientSize(HWND window) {
    RECT rect = {};
    ::GetClientRect(window, &rect);
    // A client rectangle always starts at 0,0, so its right and bottom are the size.
    return {rect.right, rect.bottom};
}

SIZE windowSize(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// SIZE has no equality operator of its own; this one serves the size comparisons below.
bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}

// With a stand-in HTML Help library beside the program: the calls and the window-type record the
// page gives it, and the help window kept at the page's size.
class HelpPageTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(
            ::CopyFileW(widen(QV_FAKE_HHCTRL).c_str(), (program.folder() + L"\\hhctrl.ocx").c_str(), FALSE));
        ASSERT_TRUE(::CopyFileW((builtFolder() + L"\\vorn.chm").c_str(),
                                (program.folder() + L"\\vorn.chm").c_str(), FALSE));
        // Wine prefers its own library of that name unless told otherwise, per program.
        HKEY key = nullptr;
        // The key is created first so that SavedRegistryValue has a key to open.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kOverridesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                    &key, nullptr),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
        override_ = std::make_unique<SavedRegistryValue>(kOverridesKey, L"hhctrl.ocx");
        const wchar_t native[] = L"native";
        // sizeof native includes the terminating null, as REG_SZ data needs.
        ASSERT_EQ(::RegSetValueExW(override_->key(), L"hhctrl.ocx", 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(native), sizeof native),
                  ERROR_SUCCESS);
    }
    void TearDown() override { override_.reset(); }

    std::vector<std::string> calls() const {
        // The log file in the program's folder holds one call or record per line.
        return linesOf(readTestFile(program.folder() + L"\\hhctrl-calls.txt"));
    }

  private:
    static constexpr wchar_t kOverridesKey[] = L"Software\\Wine\\AppDefaults\\vorn.exe\\DllOverrides";
    std::unique_ptr<SavedRegistryValue> override_;
};

TEST_F(HelpPageTest, HelpWindowIsMadeFromTheRecordAndKeptAtThePageSize) {
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    settle(main);
    // Nothing is logged before the help page is first shown.
    EXPECT_TRUE(calls().empty()); // nothing before the page is first shown

    program.command(kCmdHelp);
    HWND help = nullptr;
    // The assignment inside the predicate keeps the handle that was found for the checks that
    // follow.
    ASSERT_TRUE(waitUntil([&] { return (help = helpWindowIn(main)) && ::IsWindowVisible(help); }));
    HWND page = ::GetParent(help);
    settle(main);
    EXPECT_TRUE(windowSize(help) == clientSize(page));
    saveScreenshot(main, "help-page-stand-in");

    const std::vector<std::string> opening = calls();
    // The first three entries are fixed; any later ones must all repeat the same call.
    ASSERT_GE(opening.size(), 3u);
    EXPECT_EQ(opening[0], "call 4 vorn.chm");
    EXPECT_EQ(
        opening[1],
        "record size=" + std::to_string(sizeof(HH_WINTYPE)) +
            " unicode=0 type=QuillonvastrenePortable Help valid=0x75e properties=0x2c caption=(null) "
            "styles=0x40000000 exstyles=0x0 rect=0,0,400,400 show=5 navwidth=250 "
            "toc=vorn.chm::/Table of Contents.hhc index=(null) "
            "file=vorn.chm::/Introduction/introduction.html home=vorn.chm::/Introduction/introduction.html "
            "toolbar=0x2044 notexpanded=0 navtype=3 tabpos=0");
    EXPECT_EQ(opening[2], "call 1 vorn.chm>QuillonvastrenePortable Help");
    for (size_t i = 3; i < opening.size(); ++i)
        EXPECT_EQ(opening[i], "call 5 vorn.chm>QuillonvastrenePortable Help");

    // A bigger window makes a bigger page, and the help window follows it.
    const SIZE before = clientSize(page);
    ::SetWindowPos(main, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(
        waitUntil([&] { return clientSize(page).cx > before.cx && clientSize(page).cy > before.cy; }));
    settle(main);
    EXPECT_TRUE(windowSize(help) == clientSize(page));

    ASSERT_TRUE(exitProgram());
    const std::vector<std::string> all = calls();
    // After exit, the last logged call is "call 18 (null)", and "call 4 vorn.chm" appears exactly
    // once in the whole run.
    EXPECT_EQ(all.back(), "call 18 (null)");
    EXPECT_EQ(std::count(all.begin(), all.end(), "call 4 vorn.chm"), 1);
}

TEST_F(ShellTest, HelpPageUnderWineHelpLibraryKeepsTheProgramRunning) {
    // Only the help file is copied, not the library, so the program loads whatever library the
    // system provides and must keep running.
    ASSERT_TRUE(::CopyFileW((builtFolder() + L"\\vorn.chm").c_str(),
                            (program.folder() + L"\\vorn.chm").c_str(), FALSE));
    HWND main = startWith(options);
    ASSERT_TRUE(main);
    program.command(kCmdHelp);
    settle(main);
    saveScreenshot(::GetDesktopWindow(), "help-page-wine");
    EXPECT_TRUE(program.running());
}

} // namespace
