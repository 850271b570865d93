// The pages that offer to close a running program before they clear what it holds open.
#include "tests/pages/PageFixture.h"

namespace {

struct GuardCase {
    int pageId;
    int uniqueControl;
    std::string executable;
    const char* displayName;
};

// Each page offers to close its own browser first, when the user wants to be asked.
TEST_F(PageTest, EachBrowserPageClearOffersToCloseItsBrowser) {
    std::vector<GuardCase> cases = {
        {360, 917, "Maxthon.exe", "Maxthon2"}, {361, 940, "firefox.exe", "Firefox"},
        {362, 968, "safari.exe", "Safari"},    {363, 920, "Opera.exe", "Opera"},
        {364, 922, "mozilla.exe", "Mozilla"},  {365, 919, "netscape.exe", "Netscape"},
    };
    for (const ChromiumBrowser& b : kChromiumBrowsers)
        cases.push_back({b.pageId, b.control(ChromiumItem::History),
                         fakeInstallPath(b.installMark, b.executable), b.programName});
    for (int row = 1; row < kFirefoxBrowserCount; ++row) {
        const FirefoxBrowser& b = kFirefoxBrowsers[row];
        cases.push_back({b.pageId, b.control(FirefoxItem::History), b.executable, b.programName});
    }
    FakeApps apps;
    selectNothing(options);
    options.general.askCloseBrowser = 1;
    startProgram();
    for (const GuardCase& c : cases) {
        HWND browser = apps.start(c.executable, std::string("Fake ") + c.displayName);
        ASSERT_TRUE(browser) << c.executable;
        HWND page = showPage(c.pageId, c.uniqueControl);
        ASSERT_TRUE(page) << c.executable;
        const std::vector<SeenBox> seen = answering(kYes, 3, [&] { press(page, kBrowserClear); });
        settle(main);
        ASSERT_EQ(seen.size(), 3u) << c.executable;
        EXPECT_EQ(seen[0].text, kClearQuestion);
        EXPECT_NE(seen[1].text.find(c.displayName), std::string::npos)
            << c.executable << ": " << seen[1].text;
        EXPECT_EQ(seen[2].text, "Done");
        EXPECT_TRUE(apps.waitExited(browser)) << c.executable << " closed on Yes";
    }
}

// A running browser keeps its profile's files open; the user declines to close it. The CLEAR
// still runs, as the prompt says, removes none of what the browser holds and ends.
TEST_F(PageTest, DeclinedCloseLeavesTheFilesOfTheRunningBrowserAndEnds) {
    const std::wstring profile = specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Vivaldi\\User Data\\Default";
    std::vector<std::wstring> held;
    for (const wchar_t* name :
         {L"\\History", L"\\Cache\\Cache_Data\\data_0", L"\\Network\\Cookies", L"\\Login Data"}) {
        held.push_back(profile + name);
        writeTestFile(held.back(), "held by the browser");
    }
    std::vector<FileHandle> handles;
    for (const std::wstring& path : held) {
        // As the browser opens them: shared for reading and writing, never for deleting.
        handles.emplace_back(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                           nullptr));
        ASSERT_NE(handles.back().get(), INVALID_HANDLE_VALUE) << narrow(path);
    }
    selectNothing(options);
    options.general.askCloseBrowser = 1;
    options.browser.history = options.browser.cache = options.browser.cookies = options.browser.passwords =
        findChromiumBrowser("vivaldi")->bit;
    FakeApps apps;
    HWND browser = apps.start("vivaldi.exe", "Fake Vivaldi");
    ASSERT_TRUE(browser);
    startProgram();
    HWND page = showPage(369, 1170);
    ASSERT_TRUE(page);

    BoxAnswerer answerer({kYes, kNo, kYes}, {}, program.processId());
    press(page, kBrowserClear);
    ASSERT_TRUE(answerer.waitFor(3));
    settle(main);
    const std::vector<SeenBox> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, kClearQuestion);
    EXPECT_NE(seen[1].text.find("Vivaldi is open."), std::string::npos) << seen[1].text;
    EXPECT_EQ(seen[2].text, "Done");
    EXPECT_TRUE(::IsWindow(browser)) << "declined: the browser keeps running";
    for (const std::wstring& path : held)
        EXPECT_EQ(readTestFile(path), "held by the browser") << narrow(path);
    handles.clear();
    removeTestTree(specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Vivaldi");
}

// Skype's database is rewritten in place: the page asks the user to quit Skype first even when
// only the purge is on, and the clear at exit leaves Skype alone instead of asking.
TEST_F(PageTest, SkypeGuardRunsForThePurgeAloneAndNotAtExit) {
    FakeApps apps;
    ASSERT_TRUE(apps.start("skype.exe", "Skype", "--hidden"));
    selectNothing(options);
    options.apps.skypePurge = 1;
    options.apps.mediaPlayer = 1; // something to clear at exit
    options.settings.clearOnExit = 1;
    startProgram();
    HWND page = showPage(375, 952);
    ASSERT_TRUE(page);
    std::vector<SeenBox> seen = answering(kNo, 3, [&] { press(page, kApplicationsClear); });
    settle(main);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].caption, "Try again...");
    EXPECT_EQ(seen[1].caption, "Warning");
    EXPECT_EQ(seen[2].text, "Done");

    // Exit clears twice: the clean it starts asks about Skype once; the exit's own share does not.
    BoxAnswerer answerer(Answer::button, kNo, {}, program.processId());
    program.command(kCmdExit);
    EXPECT_TRUE(program.waitForExit());
    answerer.finish();
    seen = answerer.seen();
    std::vector<std::string> captions;
    for (const SeenBox& box : seen)
        captions.push_back(box.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Try again...", "Warning"}));
}

} // namespace
