#include "engine/run/TaskTable.h"
#include "options/OptionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Gate values from a set of option names that are on; "*" turns everything on.
class NamedGates : public GateValues {
  public:
    explicit NamedGates(std::set<std::string> on) : on_(std::move(on)) {}
    bool isOn(const std::string& name) const override {
        asked.insert(name);
        return on_.count("*") ? !off.count(name) : on_.count(name) != 0;
    }
    std::set<std::string> off;
    mutable std::set<std::string> asked;

  private:
    std::set<std::string> on_;
};

std::vector<std::string> namesOf(const std::vector<CleanStep>& steps) {
    std::vector<std::string> names;
    for (CleanStep step : steps)
        names.push_back(cleanStepName(step));
    return names;
}

} // namespace

// The browser rows come category by category (history, cache, cookies, passwords, downloads), and
// within a category browser by browser: Internet Explorer (its index.dat row beside it), Firefox,
// Safari, Opera, Mozilla, Netscape, then every Chromium browser in its rows' order and the Firefox
// family's other rows. Of the Chromium browsers only Chrome has a downloads row, and it runs nothing.
TEST(TaskTable, EveryOptionOnRunsTheBrowserRowsCategoryByCategory) {
    const NamedGates all({"*"});
    std::vector<std::string> scopes = {"ie", "firefox", "safari", "opera", "mozilla", "netscape"};
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        scopes.push_back(browser.scope);
    for (int browser = 1; browser < kFirefoxBrowserCount; ++browser)
        scopes.push_back(kFirefoxBrowsers[browser].scope);
    std::vector<std::string> expected;
    for (const char* item : {"history", "cache", "cookies", "passwords", "downloads"})
        for (const std::string& scope : scopes) {
            const std::string option = scope + "." + item;
            if (scope == "ie" && option != "ie.passwords" && option != "ie.downloads")
                expected.insert(expected.end(), {option, option + "IndexDat"});
            else if (!findChromiumBrowser(scope) || std::string(item) != "downloads")
                expected.push_back(option);
        }
    const int lastBrowserRow = rowNumberOf("chrome.downloads");
    EXPECT_EQ(expected, namesOf(stepsOfRows(1, lastBrowserRow, all)));
    EXPECT_EQ(rowNumberOf("netscape.downloads") + kFirefoxBrowserCount, lastBrowserRow);
    EXPECT_TRUE(stepsOfRow(threadedRunRow(lastBrowserRow), all).empty());
    for (const ChromiumBrowser& browser : kChromiumBrowsers) {
        if (browser.scope == std::string("chrome")) continue;
        EXPECT_EQ(0, rowNumberOf(browser.option(ChromiumItem::Downloads))) << browser.scope << ": no row";
    }
}

// After the browsers: the single rows of Internet Explorer and Opera, the applications (the three
// Acrobat rows follow the Skype chats row without a stop test, the later applications after them), then
// Windows with its three direct actions in place.
TEST(TaskTable, EveryOptionOnRunsTheSingleRowsAfterTheBrowsers) {
    const NamedGates all({"*"});
    const int first = rowNumberOf("chrome.downloads") + 1;
    const int count = static_cast<int>(threadedRunRows().size());
    EXPECT_EQ((std::vector<std::string>{"ie.mostPopularSites",
                                        "ie.lastSession",
                                        "opera.speedDial",
                                        "apps.toolbarSearch",
                                        "apps.officeMru",
                                        "apps.mediaPlayer",
                                        "apps.googleDesktop",
                                        "apps.skypeCalls",
                                        "apps.skypeChats",
                                        "apps.acrobatReaderRecent",
                                        "apps.acrobatRecent",
                                        "apps.acrobatHistory+apps.acrobatCollections",
                                        "apps.sevenZip",
                                        "apps.winRar",
                                        "apps.remoteDesktop",
                                        "apps.vlc",
                                        "apps.notepadPlusPlus",
                                        "empty the Recycle Bin twice",
                                        "clear the shell's recent documents",
                                        "windows.recentDocuments",
                                        "windows.recentItems",
                                        "empty the clipboard",
                                        "windows.tempFolders",
                                        "windows.runHistory",
                                        "windows.searchFiles",
                                        "windows.searchComputers",
                                        "windows.userAssist",
                                        "windows.streams",
                                        "windows.openSaveMru",
                                        "windows.jumpLists",
                                        "windows.thumbnailCache",
                                        "windows.explorerSearch",
                                        "windows.errorReports",
                                        "windows.folderViews",
                                        "windows.timeline"}),
              namesOf(stepsOfRows(first, count, all)));
    const int acrobat = rowNumberOf("apps.acrobatReaderRecent");
    EXPECT_EQ(rowNumberOf("apps.skypeChats") + 1, acrobat);
    for (int number = 1; number <= count; ++number) {
        EXPECT_EQ(number, threadedRunRow(number).number);
        EXPECT_EQ(number < acrobat || number > acrobat + 2, threadedRunRow(number).stopTestBefore)
            << "row " << number;
    }
}

// Every step but the Acrobat variants and the steps of the direct clean alone has exactly one row.
TEST(TaskTable, EveryStepHasOneRow) {
    std::vector<int> rows(static_cast<std::size_t>(CleanStep::Count), 0);
    for (const TaskRow& row : threadedRunRows())
        for (CleanStep step : row.steps)
            ++rows[static_cast<std::size_t>(step)];
    using S = CleanStep;
    std::set<S> elsewhere = {S::AppsAcrobatHistory, S::AppsAcrobatCollections,
                             S::AppsAcrobatHistoryAndCollections, S::IeExtraIndexDatFiles, S::AppsSkypePurge};
    for (int browser = 0; browser < kFirefoxBrowserCount; ++browser)
        elsewhere.insert(firefoxStep(browser, FirefoxItem::PurgeDeleted));
    for (int index = 0; index < static_cast<int>(CleanStep::Count); ++index) {
        const S step = static_cast<S>(index);
        EXPECT_EQ(elsewhere.count(step) ? 0 : 1, rows[static_cast<std::size_t>(index)])
            << cleanStepName(step);
    }
    for (int browser = 0; browser < kChromiumBrowserCount; ++browser)
        for (int item = 0; item < kChromiumTaskItemCount; ++item) {
            const ChromiumItem which = static_cast<ChromiumItem>(item);
            EXPECT_EQ(kChromiumBrowsers[browser].option(which), cleanStepName(chromiumStep(browser, which)));
        }
    for (int browser = 0; browser < kFirefoxBrowserCount; ++browser)
        for (int item = 0; item < kFirefoxItemCount; ++item) {
            const FirefoxItem which = static_cast<FirefoxItem>(item);
            if (which == FirefoxItem::Bookmarks) continue;
            EXPECT_EQ(kFirefoxBrowsers[browser].option(which), cleanStepName(firefoxStep(browser, which)));
        }
}

// The steps are told apart by name, and every option the browser-close or Skype-quit watch runs
// names a task; within a group no two options take the same place.
TEST(TaskTable, StepNamesAreDistinctAndEveryWatchedOptionHasATask) {
    std::set<std::string> names;
    for (int index = 0; index < static_cast<int>(CleanStep::Count); ++index)
        EXPECT_TRUE(names.insert(cleanStepName(static_cast<CleanStep>(index))).second)
            << cleanStepName(static_cast<CleanStep>(index));
    std::set<std::pair<std::string, int>> places;
    for (const OptionRef& option : checkboxOptions()) {
        if (option.watchPlace == 0) continue;
        EXPECT_NE(CleanStep::Count, stepNamed(option.name)) << option.name;
        EXPECT_FALSE(option.group.empty()) << option.name;
        EXPECT_TRUE(places.insert({option.group, option.watchPlace}).second) << option.name;
    }
    EXPECT_EQ(CleanStep::Count, stepNamed("firefox.bookmarks"));
}

TEST(TaskTable, EachRowIsGatedByItsOwnOptionAlone) {
    const int last = static_cast<int>(threadedRunRows().size());
    for (const TaskRow& row : threadedRunRows()) {
        EXPECT_NE(nullptr, findOption(row.gate)) << row.gate;
        if (row.secondGate) continue;
        NamedGates allButThis({"*"});
        allButThis.off.insert(row.gate);
        std::vector<CleanStep> expected;
        for (const TaskRow& other : threadedRunRows())
            if (other.number != row.number) {
                const std::vector<CleanStep> steps = stepsOfRow(other, NamedGates({"*"}));
                expected.insert(expected.end(), steps.begin(), steps.end());
            }
        EXPECT_EQ(namesOf(expected), namesOf(stepsOfRows(1, last, allButThis))) << "row " << row.number;
        EXPECT_EQ(namesOf(row.steps), namesOf(stepsOfRow(row, NamedGates({row.gate}))))
            << "row " << row.number;
    }
    EXPECT_TRUE(stepsOfRow(threadedRunRow(rowNumberOf("chrome.downloads")), NamedGates({"chrome.downloads"}))
                    .empty());
}

TEST(TaskTable, AcrobatRowRunsTheCombinedTaskOnlyWhenBothOptionsAreOn) {
    const TaskRow& row = threadedRunRow(rowNumberOf("apps.acrobatHistory"));
    EXPECT_EQ((std::vector<std::string>{"apps.acrobatHistory+apps.acrobatCollections"}),
              namesOf(stepsOfRow(row, NamedGates({"apps.acrobatHistory", "apps.acrobatCollections"}))));
    EXPECT_EQ((std::vector<std::string>{"apps.acrobatHistory"}),
              namesOf(stepsOfRow(row, NamedGates({"apps.acrobatHistory"}))));
    EXPECT_EQ((std::vector<std::string>{"apps.acrobatCollections"}),
              namesOf(stepsOfRow(row, NamedGates({"apps.acrobatCollections"}))));
    EXPECT_TRUE(stepsOfRow(row, NamedGates({})).empty());
    EXPECT_NE(nullptr, findOption(row.secondGate));
}

TEST(TaskTable, DirectCleanRoutinesAddTheirOwnStepsInPlace) {
    const NamedGates all({"*"});
    std::vector<std::string> browser = namesOf(stepsOfRows(1, rowNumberOf("chrome.downloads"), all));
    browser.push_back("ie.compatCacheIndexDat|ie.privacIEIndexDat");
    browser.insert(browser.end(), {"ie.mostPopularSites", "ie.lastSession", "opera.speedDial"});
    for (const FirefoxBrowser& row : kFirefoxBrowsers)
        browser.push_back(row.option(FirefoxItem::PurgeDeleted));
    EXPECT_EQ(browser, namesOf(directBrowserSteps(all)));

    // Either index.dat option brings the extra step; neither leaves it out.
    const auto hasExtra = [](const NamedGates& gates) {
        const std::vector<std::string> names = namesOf(directBrowserSteps(gates));
        return std::find(names.begin(), names.end(), "ie.compatCacheIndexDat|ie.privacIEIndexDat") !=
               names.end();
    };
    EXPECT_TRUE(hasExtra(NamedGates({"ie.compatCacheIndexDat"})));
    EXPECT_TRUE(hasExtra(NamedGates({"ie.privacIEIndexDat"})));
    EXPECT_FALSE(hasExtra(NamedGates({"ie.history"})));

    const int last = static_cast<int>(threadedRunRows().size());
    EXPECT_EQ(namesOf(stepsOfRows(rowNumberOf("windows.recycleBin"), last, all)),
              namesOf(directWindowsSteps(all)));
    EXPECT_EQ(namesOf(stepsOfRows(rowNumberOf("apps.toolbarSearch"), rowNumberOf("apps.googleDesktop"), all)),
              namesOf(directApplicationStepsBeforeSkype(all)));
    EXPECT_EQ((std::vector<std::string>{"apps.skypeCalls", "apps.skypeChats", "apps.skypePurge"}),
              namesOf(directSkypeSteps(all)));
    EXPECT_EQ(namesOf(stepsOfRows(rowNumberOf("apps.acrobatReaderRecent"),
                                  rowNumberOf("apps.notepadPlusPlus"), all)),
              namesOf(directApplicationStepsAfterSkype(all)));

    for (const char* skype : {"apps.skypeCalls", "apps.skypeChats", "apps.skypePurge"})
        EXPECT_TRUE(wantsSkypeSteps(NamedGates({skype}))) << skype;
    EXPECT_FALSE(wantsSkypeSteps(NamedGates({"apps.skypeOnQuit", "apps.officeMru"})));
    EXPECT_EQ((std::vector<std::string>{"apps.skypePurge"}),
              namesOf(directSkypeSteps(NamedGates({"apps.skypePurge"}))));
}

TEST(TaskTable, EveryGateTheRoutinesAskIsAnOption) {
    const NamedGates all({"*"});
    directBrowserSteps(all);
    directWindowsSteps(all);
    directApplicationStepsBeforeSkype(all);
    wantsSkypeSteps(all);
    directSkypeSteps(all);
    directApplicationStepsAfterSkype(all);
    for (const std::string& name : all.asked)
        EXPECT_NE(nullptr, findOption(name)) << name;
}
