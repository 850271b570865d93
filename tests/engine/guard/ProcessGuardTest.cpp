#include "tests/engine/guard/GuardFixture.h"

#include "engine/run/OptionSetGates.h"
#include "framework/boxes/MessageBoxIds.h"
#include "tests/support/BoxAnswerer.h"

namespace {

// The program each prompt named, in order.
std::vector<std::string> promptedPrograms(const std::vector<SeenBox>& boxes) {
    std::vector<std::string> names;
    for (const SeenBox& box : boxes)
        names.push_back(box.text.substr(0, box.text.find(" is open.")));
    return names;
}

std::string exitCodeOf(HANDLE process) {
    DWORD code = 0;
    if (!::GetExitCodeProcess(process, &code)) return "unknown";
    return code == STILL_ACTIVE ? "running" : std::to_string(code);
}

using Guard = GuardFixture;

} // namespace

TEST_F(Guard, EveryWindowIsAskedAboutUntilNoneIsLeftThenTheNextBrowser) {
    HWND home = apps.start("iexplore.exe", "Home - Windows Internet Explorer");
    HWND search = apps.start("iexplore.exe", "Search - Windows Internet Explorer");
    HWND aol = apps.start("aexplore.exe", "Welcome - AOL Explorer");
    ASSERT_TRUE(home && search && aol);
    setOn(options, *findOption("ie.history"), true);

    BoxAnswerer answerer({IDC_ANSWER_YES, IDC_ANSWER_YES, IDC_ANSWER_NO});
    guard.AskToCloseSelectedBrowsers(OptionSetGates(options));

    answerer.finish();
    const auto boxes = answerer.seen();
    EXPECT_EQ(promptedPrograms(boxes),
              (std::vector<std::string>{"Internet Explorer", "Internet Explorer", "AOL Explorer"}));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(boxes[0].label, "");
    EXPECT_EQ(boxes[0].text, closeProgramPrompt("Internet Explorer"));
    EXPECT_TRUE(apps.waitExited(home));
    EXPECT_TRUE(apps.waitExited(search));
    EXPECT_TRUE(running(aol)) << "answered No";
    EXPECT_FALSE(logged("close Welcome - AOL Explorer"));
}

TEST_F(Guard, YesForMsnExplorerOnlyEndsTheQuestions) {
    HWND msn = apps.start("msn6.exe", "MSN Explorer");
    ASSERT_TRUE(msn);

    BoxAnswerer answerer({IDC_ANSWER_YES});
    guard.AskToCloseProgram({"MSN Explorer", "msn6.exe"});

    answerer.finish();
    const auto boxes = answerer.seen();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, closeProgramPrompt("MSN Explorer"));
    ASSERT_TRUE(apps.sync(msn, "MSN Explorer"));
    EXPECT_FALSE(logged("close MSN Explorer"));
    EXPECT_TRUE(running(msn));
}

// The program goes on answering No to further prompts: either it ignores WM_CLOSE and stays, or it
// hangs at WM_CLOSE, which must not hang the guard with it.
TEST_F(Guard, ProgramThatDoesNotCloseIsAskedAgainAndNeverFreezesTheGuard) {
    struct Case {
        const char* argument;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"--ignore-close", {IDC_ANSWER_YES, IDC_ANSWER_YES, IDC_ANSWER_NO}},
        {"--hang-on-close", {IDC_ANSWER_YES, IDC_ANSWER_NO}},
    };
    for (const Case& c : cases) {
        const std::string title = std::string("Stuck ") + c.argument + " - Mozilla Firefox";
        HWND firefox = apps.start("firefox.exe", title, c.argument);
        ASSERT_TRUE(firefox) << c.argument;

        BoxAnswerer answerer(c.answers);
        guard.AskToCloseProgram({"Firefox", "firefox.exe"});

        answerer.finish();
        EXPECT_EQ(answerer.seen().size(), c.answers.size()) << c.argument;
        EXPECT_TRUE(logged("close " + title)) << c.argument;
        EXPECT_TRUE(running(firefox)) << c.argument;
        apps.endAll();
    }
}

TEST_F(Guard, AolCompanionIsEndedWithItsBrowserWithoutAsking) {
    HWND browser = apps.start("aexplore.exe", "Welcome - AOL Explorer");
    HWND companion = apps.start("aolsoftware.exe", "AOL companion", "--hidden --ignore-close");
    ASSERT_TRUE(browser && companion);

    EXPECT_TRUE(guard.IsProgramRunning({"AOL Explorer", "aexplore.exe"}, false));
    ASSERT_TRUE(apps.sync(companion, "AOL companion"));
    EXPECT_TRUE(running(companion)) << "left alone while the browser is open";

    BoxAnswerer answerer({IDC_ANSWER_YES});
    guard.AskToCloseProgram({"AOL Explorer", "aexplore.exe"});

    answerer.finish();
    EXPECT_EQ(answerer.seen().size(), 1u) << "one question, for the browser";
    EXPECT_TRUE(apps.waitExited(browser));
    EXPECT_TRUE(logged("close AOL companion"));
    ASSERT_TRUE(apps.waitExited(companion));
    EXPECT_EQ(exitCodeOf(apps.process(companion)), "0");
}

TEST_F(Guard, NothingIsAskedOrClosedWhenAskingIsOffButPollingStillEndsTheCompanion) {
    HWND ie = apps.start("iexplore.exe", "Home - Windows Internet Explorer");
    HWND companion = apps.start("aolsoftware.exe", "AOL companion", "--hidden --ignore-close");
    ASSERT_TRUE(ie && companion);
    for (const OptionRef& option : checkboxOptions())
        setOn(options, option, true);
    options.general.askCloseBrowser = 0;

    {
        BoxAnswerer answerer(Answer::button, IDC_ANSWER_YES);
        guard.AskToCloseSelectedBrowsers(OptionSetGates(options));
        guard.AskToCloseProgram({"AOL Explorer", "aexplore.exe"});
        answerer.finish();
        EXPECT_TRUE(answerer.seen().empty());
    }
    ASSERT_TRUE(apps.sync(ie, "Home - Windows Internet Explorer"));
    ASSERT_TRUE(apps.sync(companion, "AOL companion"));
    EXPECT_FALSE(logged("close Home - Windows Internet Explorer"));
    EXPECT_FALSE(logged("close AOL companion"));
    EXPECT_TRUE(running(companion));

    guard.PollBrowsers();
    EXPECT_TRUE(guard.browserRunning(0));
    EXPECT_FALSE(guard.browserRunning(2));
    EXPECT_TRUE(logged("close AOL companion"));
    ASSERT_TRUE(apps.waitExited(companion));
    EXPECT_EQ(exitCodeOf(apps.process(companion)), "0");
    EXPECT_TRUE(running(ie));
}

TEST_F(Guard, ToolbarSearchOffersEveryBrowserAndOtherwiseTheSelectedGroups) {
    // Each in its own place: the browsers that share an executable's name are told apart by it.
    for (const GuardedProgram& browser : browserTable())
        ASSERT_TRUE(apps.start(fakeInstallPath(browser.installMark, browser.executable),
                               std::string(browser.displayName) + " window of " + browser.scope))
            << browser.executable;
    struct Case {
        std::vector<std::string> on;
        std::vector<std::string> prompted;
    };
    // Every browser in its row's order; the Chromium rows after Chrome each with one option on.
    std::vector<std::string> everyBrowser = {"Internet Explorer", "MSN Explorer", "AOL Explorer",
                                             "Maxthon2",          "Firefox",      "Opera",
                                             "Mozilla",           "Netscape",     "Safari"};
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        everyBrowser.push_back(browser.programName);
    for (int row = 1; row < kFirefoxBrowserCount; ++row)
        everyBrowser.push_back(kFirefoxBrowsers[row].programName);
    std::vector<std::string> laterOptions;
    std::vector<std::string> laterNames;
    for (int row = 1; row < kChromiumBrowserCount; ++row) {
        laterOptions.push_back(
            kChromiumBrowsers[row].option(static_cast<ChromiumItem>(row % kChromiumItemCount)));
        laterNames.push_back(kChromiumBrowsers[row].programName);
    }
    const Case cases[] = {
        {{"apps.toolbarSearch"}, everyBrowser},
        {{"opera.speedDial", "ie.cookiesIndexDat"},
         {"Internet Explorer", "MSN Explorer", "AOL Explorer", "Maxthon2", "Opera"}},
        {{"chrome.passwords", "netscape.cache", "mozilla.history", "firefox.purgeDeleted",
          "safari.downloads"},
         {"Firefox", "Safari", "Mozilla", "Netscape", "Chrome"}},
        {laterOptions, laterNames},
        {{"ie.mostPopularSites", "ie.lastSession", "firefox.bookmarks"}, {}},
    };
    for (const Case& c : cases) {
        std::string names;
        for (const OptionRef& option : checkboxOptions())
            setOn(options, option, false);
        options.general.askCloseBrowser = 1;
        for (const std::string& name : c.on) {
            setOn(options, *findOption(name), true);
            names += name + " ";
        }
        BoxAnswerer answerer(Answer::button, IDC_ANSWER_NO);
        guard.AskToCloseSelectedBrowsers(OptionSetGates(options));
        answerer.finish();
        EXPECT_EQ(promptedPrograms(answerer.seen()), c.prompted) << names;
    }
}

TEST_F(Guard, PollsFollowTheRunningPrograms) {
    EXPECT_FALSE(guard.skypeRunning());
    HWND firefox = apps.start("firefox.exe", "Notes - Mozilla Firefox");
    HWND chrome = apps.start("chrome.exe", "Hidden Chrome", "--hidden");
    HWND pluginManager = apps.start("skypepm.exe", "Skype plug-ins", "--hidden");
    ASSERT_TRUE(firefox && chrome && pluginManager);

    guard.PollBrowsers();
    guard.PollSkype();
    for (int row = 0; row < kBrowserCount; ++row)
        EXPECT_EQ(guard.browserRunning(row), row == 4) << browserTable()[row].displayName;
    EXPECT_TRUE(guard.skypeRunning()) << "any window counts for Skype";

    ::TerminateProcess(apps.process(firefox), 1);
    ::TerminateProcess(apps.process(pluginManager), 1);
    ASSERT_TRUE(apps.waitExited(firefox) && apps.waitExited(pluginManager));
    guard.PollBrowsers();
    guard.PollSkype();
    EXPECT_FALSE(guard.browserRunning(4));
    EXPECT_FALSE(guard.skypeRunning());
}

// Executables of one name, running from their own places: each is taken for its own browser only,
// and a generic name in a place of its own for none.
TEST_F(Guard, SameNamedBrowsersAreToldApartByTheirPlace) {
    ASSERT_TRUE(apps.start("Chromium\\Application\\chrome.exe", "New Tab - Chromium"));
    ASSERT_TRUE(apps.start("Opera\\105.0.4970.21\\opera.exe", "Speed Dial - Opera"));
    ASSERT_TRUE(apps.start("Games\\browser.exe", "Game store"));
    guard.PollBrowsers();
    std::vector<std::string> running;
    for (int row = 0; row < kBrowserCount; ++row)
        if (guard.browserRunning(row)) running.push_back(browserTable()[row].scope);
    EXPECT_EQ(running, (std::vector<std::string>{"operaChromium", "chromium"}));
}

TEST_F(Guard, SkypeIsNeverClosedButTheUserIsAskedToQuitIt) {
    {
        BoxAnswerer answerer(Answer::button, IDC_ANSWER_NO);
        EXPECT_FALSE(guard.AskToExitSkype()) << "not running";
        EXPECT_TRUE(skypeGuardOf(guard)());
        answerer.finish();
        EXPECT_TRUE(answerer.seen().empty());
    }

    HWND skype = apps.start("skype.exe", "Skype", "--hidden");
    ASSERT_TRUE(skype);
    {
        BoxAnswerer answerer({IDC_ANSWER_NO, IDC_MESSAGE_OK});
        EXPECT_FALSE(skypeGuardOf(guard)()) << "declined";
        answerer.finish();
        const auto boxes = answerer.seen();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].caption, "Try again...");
        EXPECT_EQ(boxes[0].text, kSkypePrompt);
        EXPECT_EQ(boxes[1].caption, "Warning");
        EXPECT_EQ(boxes[1].label, "");
        EXPECT_EQ(boxes[1].text, "You selected not to clear Skype history!");
    }
    ASSERT_TRUE(apps.sync(skype, "Skype"));
    EXPECT_FALSE(logged("close Skype"));
    EXPECT_TRUE(running(skype));

    // The user quits Skype while the question is shown, then answers Yes.
    BoxAnswerer answerer({IDC_ANSWER_YES}, [&](size_t) {
        ::TerminateProcess(apps.process(skype), 1);
        apps.waitExited(skype);
    });
    EXPECT_FALSE(guard.AskToExitSkype());
    answerer.finish();
    EXPECT_EQ(answerer.seen().size(), 1u);
}
