#include "options/OptionSet.h"
#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"
#include "options/OptionTable.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

struct FreshOptions : ::testing::Test {
    FreshOptions() { options.resetToDefaults(); }
    OptionSet options;
};

TEST_F(FreshOptions, DefaultsAreTheDocumentedOnes) {
    EXPECT_EQ(1, options.general.askCloseBrowser);
    EXPECT_EQ(1, options.general.confirmAfterClear);
    EXPECT_EQ(0, options.general.clearOnBrowserClose);
    EXPECT_EQ(0u, options.browser.history | options.browser.bookmarks | options.browser.cache |
                      options.browser.cookies | options.browser.passwords | options.browser.downloads |
                      options.browser.purge);
    EXPECT_EQ(10u, options.ie.maxIndexDatSize);
    EXPECT_EQ(0, options.settings.scheduleEnabled);
    EXPECT_EQ(1u, options.settings.scheduleHours);
    EXPECT_EQ(0u, options.settings.scheduleMinutes);
    EXPECT_EQ(('C' << 16) + 3u, options.settings.hotKeyClear);
    EXPECT_EQ(('M' << 16) + 3u, options.settings.hotKeyMinimizeAll);
    EXPECT_EQ(('Q' << 16) + 3u, options.settings.hotKeyCloseBrowsers);
    EXPECT_EQ(('E' << 16) + 3u, options.settings.hotKeyCloseAndClear);
    EXPECT_EQ(('H' << 16) + 3u, options.settings.hotKeyHideBrowsers);
    EXPECT_EQ(('S' << 16) + 3u, options.settings.hotKeyShowBrowsers);
    EXPECT_TRUE(options.settings.passwordHash.empty());
    EXPECT_EQ(20u, options.general.windowLeft);
    EXPECT_EQ(20u, options.general.windowTop);
    EXPECT_EQ(650u, options.general.windowWidth);
    EXPECT_EQ(450u, options.general.windowHeight);
    EXPECT_EQ(1u, options.general.windowShow);
    EXPECT_EQ(180, options.general.splitterPosition);
    EXPECT_EQ(0u, options.general.treeState);
    for (const OptionRef& option : checkboxOptions()) {
        const bool expectedOn =
            option.name == "general.askCloseBrowser" || option.name == "general.confirmAfterClear";
        EXPECT_EQ(expectedOn, isOn(options, option)) << option.name;
    }
}

TEST_F(FreshOptions, ResetClearsReservedValuesAndRunState) {
    options.reserved1 = 7;
    options.reserved2 = 9;
    options.stopRequested = 1;
    options.cleanInProgress = 1;
    options.exitAfterClean = 1;
    options.shredMethodIndex = 3;
    options.resetToDefaults();
    EXPECT_EQ(0u, options.reserved1);
    EXPECT_EQ(0u, options.reserved2);
    EXPECT_EQ(0, options.stopRequested);
    EXPECT_EQ(0, options.cleanInProgress);
    EXPECT_EQ(0, options.exitAfterClean);
    EXPECT_EQ(0u, options.shredMethodIndex);
}

TEST_F(FreshOptions, RunStateResetKeepsOptionsAndOffersTheDodMethod) {
    options.windows.clipboard = 1;
    options.resetRunState();
    options.resetRunState();
    EXPECT_EQ(1, options.windows.clipboard);
    ASSERT_FALSE(options.shredMethods.empty());
    const ShredMethod& dod = options.shredMethods[options.shredMethodIndex];
    EXPECT_EQ("U.S. DoD 5220.22-M (E)", dod.name);
    EXPECT_EQ(3u, dod.passCount);
    EXPECT_EQ(0u, dod.verifyMode | dod.deleteMode);
    EXPECT_EQ((std::vector<std::string>{"Random", "Complement", "Random"}), dod.passNames);
}

TEST_F(FreshOptions, QuickSelectGivesTheRecommendedWords) {
    applyQuickSelect(options);
    // Every browser's bit but the index.dat at startup, and the index.dat bit only where it has a
    // box; the Chromium browsers have no download box of their own. Each has a bit of its own.
    const std::uint32_t others =
        kBitIe | kBitMozilla | kBitNetscape | kBitOpera | kBitSafari | firefoxFamilyBits();
    std::uint32_t chromium = 0;
    for (const ChromiumBrowser& browser : kChromiumBrowsers) {
        EXPECT_EQ(0u, (chromium | others | kBitIeIndexDat | kBitIeIndexDatAtStartup) & browser.bit)
            << browser.scope;
        chromium |= browser.bit;
    }
    EXPECT_EQ(others | kBitIeIndexDat | chromium, options.browser.history);
    EXPECT_EQ(others | kBitIeIndexDat | chromium, options.browser.cache);
    EXPECT_EQ(others | kBitIeIndexDat | chromium, options.browser.cookies);
    EXPECT_EQ(others | chromium, options.browser.passwords);
    EXPECT_EQ(others, options.browser.downloads);
    EXPECT_EQ(0u, options.browser.bookmarks);
    EXPECT_EQ(firefoxFamilyBits(), options.browser.purge);
    EXPECT_EQ(kBitFirefox, options.browser.purge & kBitFirefox);
    EXPECT_EQ(1, options.windows.pageFileAtShutdown);
    EXPECT_EQ(1, options.windows.jumpLists & options.windows.thumbnailCache & options.windows.explorerSearch &
                     options.windows.errorReports & options.windows.timeline);
    EXPECT_EQ(1, options.apps.skypeOnQuit);
    EXPECT_EQ(1, options.settings.clearOnExit);
    EXPECT_EQ(1, options.general.clearOnBrowserClose);
}

TEST_F(FreshOptions, QuickSelectLeavesItsExceptionsAlone) {
    options.opera.speedDial = 1;
    options.apps.acrobatCollections = 1;
    applyQuickSelect(options);
    EXPECT_EQ(1, options.opera.speedDial);
    EXPECT_EQ(1, options.apps.acrobatCollections);

    OptionSet fresh;
    fresh.resetToDefaults();
    applyQuickSelect(fresh);
    for (const char* untouched :
         {"shredder.shred", "shredder.showProgress", "opera.speedDial", "firefox.bookmarks",
          "chrome.downloads", "apps.acrobatCollections", "ie.historyIndexDatAtStartup",
          "ie.cacheIndexDatAtStartup", "ie.cookiesIndexDatAtStartup", "settings.autoRun",
          "settings.invisibleMode", "settings.passwordProtect", "settings.clearOnStart",
          "settings.clearClipboardCtrlV", "settings.clearClipboardShiftIns", "settings.scheduleEnabled",
          "windows.folderViews"}) {
        const OptionRef* option = findOption(untouched);
        ASSERT_NE(nullptr, option) << untouched;
        EXPECT_FALSE(isOn(fresh, *option)) << untouched;
    }
}

TEST(OptionTable, EveryCheckBoxHasOneNameAndOnePlace) {
    std::set<std::string> names;
    std::set<std::pair<int, int>> places;
    for (const OptionRef& option : checkboxOptions()) {
        EXPECT_TRUE(names.insert(option.name).second) << option.name;
        EXPECT_TRUE(places.insert({option.dialogId, option.controlId}).second) << option.name;
        EXPECT_NE(option.word == nullptr, option.flag == nullptr) << option.name;
    }
    for (const QuickSelectShare& share : quickSelectSet())
        for (const char* name : share.optionNames) {
            const OptionRef* option = findOption(name);
            ASSERT_NE(nullptr, option) << name;
            EXPECT_EQ(share.dialogId, option->dialogId) << name;
        }
}

TEST(OptionTable, BrowserOptionsTouchOnlyTheirOwnBit) {
    OptionSet options;
    options.resetToDefaults();
    options.browser.history = 0x1FF;
    const OptionRef& operaHistory = *findOption("opera.history");
    setOn(options, operaHistory, false);
    EXPECT_EQ(0x1FFu & ~0x008u, options.browser.history);
    setOn(options, operaHistory, true);
    EXPECT_EQ(0x1FFu, options.browser.history);
    EXPECT_EQ(0u, options.browser.cache);
}

TEST(UpperHex, TwoUpperCaseDigitsPerByteInOrder) {
    const unsigned char bytes[] = {0x00, 0x0A, 0xBC, 0xFF};
    EXPECT_EQ("000ABCFF", toUpperHex(bytes, sizeof bytes));
}

} // namespace
