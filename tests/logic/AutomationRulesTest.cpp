#include "app/WatchTasks.h"
#include "options/OptionSet.h"
#include "options/SettingsRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct SchedulerCase {
    const char* name;
    SchedulerState state;
    bool stop;
    std::uint32_t startMs;
    bool runningAfter;
};

TEST(SchedulerApply, StartsStopsOrKeepsTheTimer) {
    const std::uint32_t hour = 3600000;
    const SchedulerCase cases[] = {
        {"period unchanged, running: left alone", {true, 1, 0, 1, 0, true}, false, 0, true},
        {"period changed, running: restarted", {true, 0, 30, 1, 0, true}, true, 1800000, true},
        {"ticked with the stored period, not running: started", {true, 1, 0, 1, 0, false}, false, hour, true},
        {"0 h 0 min, running: stopped, none started", {true, 0, 0, 1, 0, true}, true, 0, false},
        {"0 h 0 min, not running: nothing", {true, 0, 0, 0, 0, false}, false, 0, false},
        {"unticked, running: stopped", {false, 1, 0, 1, 0, true}, true, 0, false},
        {"unticked, not running: nothing", {false, 2, 0, 1, 0, false}, false, 0, false},
    };
    for (const SchedulerCase& c : cases) {
        const SchedulerChange change = schedulerChange(c.state);
        EXPECT_EQ(change.stop, c.stop) << c.name;
        EXPECT_EQ(change.startMs, c.startMs) << c.name;
        EXPECT_EQ(change.runningAfter, c.runningAfter) << c.name;
    }
}

TEST(SchedulerApply, PeriodOfValuesFromAnyFileStaysInRange) {
    EXPECT_EQ(schedulerPeriodMs(0, 30), 1800000u);
    EXPECT_EQ(schedulerPeriodMs(23, 59), (23u * 60 + 59) * 60000);
    EXPECT_EQ(schedulerPeriodMs(0xFFFFFFFFu, 0xFFFFFFFFu), (23u * 60 + 59) * 60000) << "no wrap-around";
    EXPECT_EQ(clampScheduleValue(75, kMaxScheduleMinutes), 59);
    EXPECT_EQ(clampScheduleValue(-3, kMaxScheduleHours), 0);
}

TEST(HotKeyWords, TurnIntoTheSystemsModifiersAndBack) {
    const SystemHotKey clear = systemHotKey(makeHotKeyWord('C', kHotKeyCtrl | kHotKeyShift));
    EXPECT_EQ(clear.virtualKey, static_cast<std::uint32_t>('C'));
    EXPECT_EQ(clear.modifiers, static_cast<std::uint32_t>(kModControl | kModShift));
    EXPECT_EQ(systemHotKey(makeHotKeyWord('X', kHotKeyAlt)).modifiers, static_cast<std::uint32_t>(kModAlt));
    // The extended flag names the key (the Delete of the navigation block), not a modifier.
    const SystemHotKey extended = systemHotKey(makeHotKeyWord(0x2E, kHotKeyCtrl | kHotKeyExtended));
    EXPECT_EQ(extended.modifiers, static_cast<std::uint32_t>(kModControl));
    EXPECT_EQ(systemHotKey(0).virtualKey, 0u);

    // The hot-key control: key in the low byte, its flags in the high byte.
    EXPECT_EQ(hotKeyWordFromControl(0x0343), makeHotKeyWord('C', 3));
    EXPECT_EQ(controlValueFromHotKeyWord(makeHotKeyWord('E', 3)), 0x0345u);
    EXPECT_EQ(hotKeyWordFromControl(0x0300), 0u) << "modifiers without a key are no hot key";
}

TEST(AutoRunFile, OnlyTheProgramsOwnOpenLineMakesItOurs) {
    struct Case {
        const char* name;
        std::string content;
        bool own;
    };
    const Case cases[] = {
        {"as written", autoRunText(), true},
        {"other letter case", "[autorun]\r\nOPEN=QUILLONVASTRENEPORTABLE\\VORN.EXE\r\n", true},
        {"line feeds only", "[AutoRun]\nopen=QuillonvastrenePortable\\vorn.exe\n", true},
        {"an installer's", "[AutoRun]\r\nopen=setup.exe\r\nicon=setup.ico\r\n", false},
        {"our name inside another line", "[AutoRun]\r\nopen=QuillonvastrenePortable\\vorn.exe.bak\r\n",
         false},
        {"only mentioned", "[AutoRun]\r\nlabel=QuillonvastrenePortable\\vorn.exe\r\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOwnAutoRun(c.content), c.own) << c.name;
}

class OnOptions : public GateValues {
  public:
    explicit OnOptions(std::set<std::string> on) : on_(std::move(on)) {}
    bool isOn(const std::string& name) const override { return on_.count(name) != 0; }

  private:
    std::set<std::string> on_;
};

std::vector<std::string> names(const std::vector<CleanStep>& steps) {
    std::vector<std::string> out;
    for (CleanStep step : steps)
        out.push_back(cleanStepName(step));
    return out;
}

// Rows: 0-3 the Internet Explorer family, 4 Firefox, 5 Opera, 6 Mozilla, 7 Netscape, 8 Safari, 9 Chrome,
// 10 Edge, 11 Brave, 12 Vivaldi.
TEST(BrowserCloseWatch, RunsTheGroupsOfTheBrowsersThatClosed) {
    const OnOptions values({"ie.history", "ie.cookies", "chrome.history", "firefox.history",
                            "firefox.purgeDeleted", "safari.cache", "opera.speedDial", "edge.cache",
                            "brave.passwords", "vivaldi.history", "vivaldi.downloads"});
    BrowserFlags before = {};
    BrowserFlags after = {};
    EXPECT_TRUE(browserCloseSteps(before, after, values).empty()) << "nothing ran";

    before[0] = before[3] = true;
    after[0] = true;
    EXPECT_EQ(names(browserCloseSteps(before, after, values)),
              (std::vector<std::string>{"ie.history", "ie.cookies"}))
        << "Maxthon closed while Internet Explorer stays: the family's tasks";

    before = {};
    after = {};
    after[4] = true;
    EXPECT_TRUE(browserCloseSteps(before, after, values).empty()) << "a browser that opened";

    before[9] = before[8] = before[5] = before[4] = true;
    after = {};
    EXPECT_EQ(
        names(browserCloseSteps(before, after, values)),
        (std::vector<std::string>{"firefox.history", "safari.cache", "opera.speedDial", "chrome.history"}))
        << "groups in their order; firefox.purgeDeleted is never run here";

    before = {};
    before[10] = before[11] = before[12] = true;
    after = before;
    after[11] = false;
    EXPECT_EQ(names(browserCloseSteps(before, after, values)), (std::vector<std::string>{"brave.passwords"}))
        << "Brave alone closed";
    after = {};
    EXPECT_EQ(names(browserCloseSteps(before, after, values)),
              (std::vector<std::string>{"edge.cache", "brave.passwords", "vivaldi.history"}));
}

TEST(SkypeQuitWatch, RunsTheSkypeTasksThatAreOn) {
    EXPECT_EQ(names(skypeQuitSteps(OnOptions({"apps.skypeCalls", "apps.skypePurge", "apps.mediaPlayer"}))),
              (std::vector<std::string>{"apps.skypeCalls", "apps.skypePurge"}));
}

} // namespace
