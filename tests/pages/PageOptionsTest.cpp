// The pages' boxes: Apply and Reset, what a dirty page asks before a CLEAR, and quick select.
#include "tests/pages/PageFixture.h"

namespace {

struct SizeCase {
    const wchar_t* typed;
    const char* shownAtOnce;
    const char* shownAfterLeaving;
    bool dirty;
};

TEST_F(PageTest, IndexDatSizeBoxCorrectsWhatIsTypedWhenLeftAndMarksChanges) {
    options.ie.maxIndexDatSize = 10;
    startProgram();
    HWND page = showPage(360, 917);
    ASSERT_TRUE(page);
    EXPECT_EQ(textOf(page, kSizeEdit), "10");
    const SizeCase cases[] = {
        {L"abc", "0", "1", true},  {L"250", "250", "100", true}, {L"0", "0", "1", true},
        {L"37", "37", "37", true}, {L"10", "10", "10", false},
    };
    for (const SizeCase& c : cases) {
        const std::string typed = narrow(c.typed);
        ::SetDlgItemTextW(page, kSizeEdit, c.typed);
        EXPECT_EQ(textOf(page, kSizeEdit), c.shownAtOnce) << typed;
        EXPECT_EQ(enabled(page, kBrowserApply), c.dirty) << typed;
        ::SendMessageW(::GetDlgItem(page, kSizeEdit), WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(textOf(page, kSizeEdit), c.shownAfterLeaving) << typed;
        const LRESULT position = ::SendMessageW(::GetDlgItem(page, kSizeSpin), UDM_GETPOS, 0, 0);
        EXPECT_EQ(HIWORD(position), 0) << typed;
        EXPECT_EQ(std::to_string(LOWORD(position)), c.shownAfterLeaving)
            << typed << ": the up-down control follows";
        click(page, kBrowserReset);
        EXPECT_EQ(textOf(page, kSizeEdit), "10") << typed;
        EXPECT_FALSE(enabled(page, kBrowserApply)) << typed;
    }

    ::SetDlgItemTextW(page, kSizeEdit, L"37");
    click(page, kBrowserApply);
    EXPECT_EQ(savedOptions()->ie.maxIndexDatSize, 37u);
}

TEST_F(PageTest, ApplyOnOneBrowserPageRebuildsTheWordsFromEveryBrowserPage) {
    selectNothing(options);
    // Bits no page shows (the never offered startup deletion, an unknown one) go with the rebuild.
    options.browser.history = kAllBrowsers | kBitIeIndexDatAtStartup | 0x1000;
    options.browser.cache = kBitOpera | kBitIeIndexDat;
    options.browser.downloads = kBitFirefox;
    startProgram();
    HWND page = showPage(364, 922);
    ASSERT_TRUE(page);
    click(page, 918); // Mozilla history off
    click(page, 922); // Mozilla cache on
    EXPECT_TRUE(enabled(page, kBrowserApply));
    click(page, kBrowserApply);
    EXPECT_FALSE(enabled(page, kBrowserApply));
    const std::unique_ptr<OptionSet> saved = savedOptions();
    EXPECT_EQ(saved->browser.history, kAllBrowsers & ~kBitMozilla);
    EXPECT_EQ(saved->browser.cache, kBitOpera | kBitIeIndexDat | kBitMozilla);
    EXPECT_EQ(saved->browser.downloads, kBitFirefox);
}

TEST_F(PageTest, FirefoxBookmarksFollowTheAppliedHistoryBox) {
    selectNothing(options);
    options.browser.history = kBitFirefox;
    options.browser.bookmarks = kBitFirefox;
    startProgram();
    HWND page = showPage(361, 940);
    ASSERT_TRUE(page);
    EXPECT_TRUE(enabled(page, 977));
    click(page, 940);
    EXPECT_TRUE(enabled(page, 977)) << "not before Apply";
    click(page, kBrowserApply);
    EXPECT_FALSE(enabled(page, 977));
    EXPECT_FALSE(checked(page, 977));
    std::unique_ptr<OptionSet> saved = savedOptions();
    EXPECT_EQ(saved->browser.history & kBitFirefox, 0u);
    EXPECT_EQ(saved->browser.bookmarks & kBitFirefox, 0u) << "stored off although it was ticked";

    click(page, 940);
    EXPECT_FALSE(enabled(page, 977)) << "ticking history offers bookmarks only after Apply";
    click(page, kBrowserApply);
    EXPECT_TRUE(enabled(page, 977));
}

TEST_F(PageTest, DirtyFirefoxClearAnsweredNoDoesNothingAndYesResetsThenAsks) {
    selectNothing(options);
    options.browser.cookies = kBitFirefox;
    const Trace cookies = file(CSIDL_APPDATA, L"\\Mozilla\\Firefox\\Profiles\\qv.default\\cookies.txt");
    cookies.plant();
    startProgram();
    HWND page = showPage(361, 940);
    ASSERT_TRUE(page);
    click(page, 953); // cookies off, not applied

    std::vector<SeenBox> seen = answering(kNo, 1, [&] { press(page, kBrowserClear); });
    settle(main);
    EXPECT_EQ(textsOf(seen), std::vector<std::string>{kResetQuestion});
    EXPECT_TRUE(cookies.present());
    EXPECT_FALSE(checked(page, 953)) << "the unapplied change stays";
    EXPECT_TRUE(enabled(page, kBrowserApply));

    seen = answering(kYes, 3, [&] { press(page, kBrowserClear); });
    settle(main);
    EXPECT_EQ(textsOf(seen), (std::vector<std::string>{kResetQuestion, kClearQuestion, "Done"}));
    EXPECT_TRUE(checked(page, 953)) << "reset to the applied value";
    EXPECT_FALSE(enabled(page, kBrowserApply));
    EXPECT_FALSE(cookies.present());
    cookies.remove();
}

// The other pages clear by the applied options and leave the unapplied change pending.
TEST_F(PageTest, DirtySafariClearAsksOnlyTheClearQuestionAndKeepsTheChange) {
    selectNothing(options);
    options.browser.history = kBitSafari;
    const Trace history = file(CSIDL_APPDATA, L"\\Apple Computer\\Safari\\History.plist");
    history.plant();
    startProgram();
    HWND page = showPage(362, 968);
    ASSERT_TRUE(page);
    click(page, 968); // history off, not applied
    const std::vector<SeenBox> seen = answering(kYes, 2, [&] { press(page, kBrowserClear); });
    settle(main);
    EXPECT_EQ(textsOf(seen), (std::vector<std::string>{kClearQuestion, "Done"}));
    EXPECT_FALSE(history.present()) << "cleared by the applied option";
    EXPECT_FALSE(checked(page, 968)) << "the change stays pending";
    EXPECT_TRUE(enabled(page, kBrowserApply));
    history.remove();
}

TEST_F(PageTest, QuickSelectTicksEveryPageShareAndLeavesTheOptionsOutsideIt) {
    SavedPageFileValue savedValue;
    SavedPageFileValue::write(0);
    selectNothing(options);
    options.opera.speedDial = 0;
    options.browser.history = kBitFirefox; // bookmarks are kept only with history
    options.browser.bookmarks = kBitFirefox;
    options.apps.acrobatCollections = 1;
    startProgram();
    const std::vector<SeenBox> seen = answering(kYes, 1, [&] { program.command(kCmdQuickSelect); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text.substr(0, 32), "Most options have been selected.");

    const std::unique_ptr<OptionSet> saved = savedOptions();
    EXPECT_EQ(saved->browser.history, kAllBrowsers | kBitIeIndexDat);
    EXPECT_EQ(saved->browser.cookies, kAllBrowsers | kBitIeIndexDat);
    EXPECT_EQ(saved->browser.downloads, kAllBrowsers & ~kChromiumBits);
    EXPECT_EQ(saved->browser.purge, firefoxFamilyBits());
    EXPECT_EQ(saved->browser.bookmarks, kBitFirefox) << "bookmarks as they were";
    EXPECT_EQ(saved->opera.speedDial, 0) << "Speed Dial as it was";
    EXPECT_EQ(saved->apps.acrobatCollections, 1) << "collections as they were";
    EXPECT_EQ(saved->apps.acrobatHistory, 1);
    EXPECT_EQ(saved->apps.skypeOnQuit, 1);
    EXPECT_EQ(saved->windows.pageFileAtShutdown, 1);
    DWORD type = 0, value = 0;
    ASSERT_TRUE(SavedPageFileValue::read(type, value));
    EXPECT_EQ(value, 1u);

    HWND firefox = showPage(361, 940);
    EXPECT_TRUE(enabled(firefox, 977));
    EXPECT_TRUE(checked(firefox, 940));
}

TEST_F(PageTest, BrowserHintPageShowsItsTextAndNeverAsksToReset) {
    startProgram();
    HWND page = showPage(345, 605);
    ASSERT_TRUE(page);
    HWND text = ::GetDlgItem(page, 1048);
    EXPECT_TRUE(::IsWindowVisible(text));
    EXPECT_EQ(textOf(page, 1048), "To clear browser history, please select your browser(s).");
    saveScreenshot(main, "page-browser-hint");
    press(page, 605); // hidden Apply: nothing
    ::PostMessageW(page, WM_COMMAND, IDCANCEL, 0);
    settle(main);
    BoxAnswerer answerer(Answer::button, kYes, {}, program.processId());
    EXPECT_EQ(::SendMessageW(main, kMsgPageSwitch, 374, 0), 0);
    settle(main);
    answerer.finish();
    EXPECT_TRUE(answerer.seen().empty());
}

} // namespace
