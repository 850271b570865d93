#include "engine/TaskTable.h"
#include "options/OptionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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
    for (CleanStep step : steps) names.push_back(cleanStepName(step));
    return names;
}

} // namespace

TEST(TaskTable, EveryOptionOnRunsTheRowsInTheirOrder) {
    const NamedGates all({"*"});
    const std::vector<std::string> expected = {
        "ie.history", "ie.historyIndexDat", "firefox.history", "safari.history", "opera.history",
        "mozilla.history", "netscape.history", "chrome.history", "edge.history", "brave.history", "vivaldi.history",
        "ie.cache", "ie.cacheIndexDat", "firefox.cache", "safari.cache", "opera.cache", "mozilla.cache",
        "netscape.cache", "chrome.cache", "edge.cache", "brave.cache", "vivaldi.cache",
        "ie.cookies", "ie.cookiesIndexDat", "firefox.cookies", "safari.cookies", "opera.cookies",
        "mozilla.cookies", "netscape.cookies", "chrome.cookies", "edge.cookies", "brave.cookies", "vivaldi.cookies",
        "ie.passwords", "firefox.passwords", "safari.passwords", "opera.passwords", "mozilla.passwords",
        "netscape.passwords", "chrome.passwords", "edge.passwords", "brave.passwords", "vivaldi.passwords",
        "ie.downloads", "firefox.downloads", "safari.downloads", "opera.downloads", "mozilla.downloads",
        "netscape.downloads",
        "ie.mostPopularSites", "ie.lastSession", "opera.speedDial",
        "apps.toolbarSearch", "apps.officeMru", "apps.mediaPlayer", "apps.googleDesktop", "apps.skypeCalls",
        "apps.skypeChats", "apps.acrobatReaderRecent", "apps.acrobatRecent",
        "apps.acrobatHistory+apps.acrobatCollections",
        "empty the Recycle Bin twice", "clear the shell's recent documents", "windows.recentDocuments",
        "windows.recentItems", "empty the clipboard", "windows.tempFolders", "windows.runHistory",
        "windows.searchFiles", "windows.searchComputers", "windows.userAssist", "windows.streams",
        "windows.openSaveMru",
    };
    EXPECT_EQ(expected, namesOf(stepsOfRows(1, 73, all)));
    ASSERT_EQ(73u, threadedRunRows().size());
    for (int number = 1; number <= 73; ++number) {
        EXPECT_EQ(number, threadedRunRow(number).number);
        EXPECT_EQ(number < 60 || number > 62, threadedRunRow(number).stopTestBefore) << "row " << number;
    }
    EXPECT_EQ(60, rowNumberOf("apps.acrobatReaderRecent"));
    EXPECT_EQ(0, rowNumberOf("edge.downloads")) << "no row: nothing to run";
}

TEST(TaskTable, EachRowIsGatedByItsOwnOptionAlone) {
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
        EXPECT_EQ(namesOf(expected), namesOf(stepsOfRows(1, 73, allButThis))) << "row " << row.number;
        EXPECT_EQ(namesOf(row.steps), namesOf(stepsOfRow(row, NamedGates({row.gate})))) << "row " << row.number;
    }
    EXPECT_TRUE(stepsOfRow(threadedRunRow(50), NamedGates({"chrome.downloads"})).empty());
}

TEST(TaskTable, AcrobatRowRunsTheCombinedTaskOnlyWhenBothOptionsAreOn) {
    const TaskRow& row = threadedRunRow(62);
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
    std::vector<std::string> browser = namesOf(stepsOfRows(1, 50, all));
    browser.push_back("ie.compatCacheIndexDat|ie.privacIEIndexDat");
    browser.insert(browser.end(), {"ie.mostPopularSites", "ie.lastSession", "opera.speedDial", "firefox.purgeDeleted"});
    EXPECT_EQ(browser, namesOf(directBrowserSteps(all)));

    // Either index.dat option brings the extra step; neither leaves it out.
    const auto hasExtra = [](const NamedGates& gates) {
        const std::vector<std::string> names = namesOf(directBrowserSteps(gates));
        return std::find(names.begin(), names.end(), "ie.compatCacheIndexDat|ie.privacIEIndexDat") != names.end();
    };
    EXPECT_TRUE(hasExtra(NamedGates({"ie.compatCacheIndexDat"})));
    EXPECT_TRUE(hasExtra(NamedGates({"ie.privacIEIndexDat"})));
    EXPECT_FALSE(hasExtra(NamedGates({"ie.history"})));

    EXPECT_EQ(namesOf(stepsOfRows(63, 73, all)), namesOf(directWindowsSteps(all)));
    EXPECT_EQ(namesOf(stepsOfRows(54, 57, all)), namesOf(directApplicationStepsBeforeSkype(all)));
    EXPECT_EQ((std::vector<std::string>{"apps.skypeCalls", "apps.skypeChats", "apps.skypePurge"}),
              namesOf(directSkypeSteps(all)));
    EXPECT_EQ(namesOf(stepsOfRows(60, 62, all)), namesOf(directApplicationStepsAfterSkype(all)));

    for (const char* skype : {"apps.skypeCalls", "apps.skypeChats", "apps.skypePurge"})
        EXPECT_TRUE(wantsSkypeSteps(NamedGates({skype}))) << skype;
    EXPECT_FALSE(wantsSkypeSteps(NamedGates({"apps.skypeOnQuit", "apps.officeMru"})));
    EXPECT_EQ((std::vector<std::string>{"apps.skypePurge"}), namesOf(directSkypeSteps(NamedGates({"apps.skypePurge"}))));
}

TEST(TaskTable, EveryGateTheRoutinesAskIsAnOption) {
    const NamedGates all({"*"});
    directBrowserSteps(all);
    directWindowsSteps(all);
    directApplicationStepsBeforeSkype(all);
    wantsSkypeSteps(all);
    directSkypeSteps(all);
    directApplicationStepsAfterSkype(all);
    for (const std::string& name : all.asked) EXPECT_NE(nullptr, findOption(name)) << name;
}
