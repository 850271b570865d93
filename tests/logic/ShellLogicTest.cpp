#include "app/NothingSelected.h"
#include "app/WindowGeometry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const Box kScreen = {0, 0, 1280, 1024};

struct FitCase {
    const char* name;
    long left, top, width, height;
    Box expected;
};

TEST(WindowGeometry, SavedRectanglesAreMadeToFitTheScreen) {
    const FitCase cases[] = {
        {"fits: unchanged", 20, 20, 650, 450, {20, 20, 670, 470}},
        {"off to the right and below", 5000, 3000, 650, 450, {630, 574, 1280, 1024}},
        {"off to the left and above", -800, -600, 650, 450, {0, 0, 650, 450}},
        {"huge", 10, 10, 2000000000, 2000000000, {0, 0, 1280, 1024}},
        {"negative size", 300, 200, -500, -20, {300, 200, 800, 500}},
        {"too small", 100, 100, 10, 10, {100, 100, 600, 400}},
    };
    for (const FitCase& c : cases) {
        const Box box = fitWindowBox(c.left, c.top, c.width, c.height, kScreen, 500, 300);
        EXPECT_EQ(box.left, c.expected.left) << c.name;
        EXPECT_EQ(box.top, c.expected.top) << c.name;
        EXPECT_EQ(box.right, c.expected.right) << c.name;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.name;
    }
}

TEST(WindowGeometry, SplitterStaysInItsRange) {
    const SplitterRange range = splitterRange(900, 480, 190);
    EXPECT_EQ(range.minimum, 190);
    EXPECT_EQ(range.maximum, 417);
    EXPECT_EQ(splitterRange(100, 480, 190).maximum, 5);
    EXPECT_EQ(clampSplitter(2000000000, range), 417);
    EXPECT_EQ(clampSplitter(-7, range), 190);
    EXPECT_EQ(clampSplitter(250, range), 250);
    EXPECT_EQ(clampSplitter(300, splitterRange(100, 480, 190)), 190);
}

class OnlyThese : public GateValues {
  public:
    explicit OnlyThese(std::set<std::string> on) : on_(std::move(on)) {}
    bool isOn(const std::string& name) const override { return on_.count(name) != 0; }

  private:
    std::set<std::string> on_;
};

TEST(NothingSelected, OnlyTheListedOptionsCount) {
    for (const char* counted : {"ie.privacIEIndexDat", "chrome.passwords", "edge.history", "brave.cache",
                                "vivaldi.cookies", "windows.pageFileAtShutdown", "apps.mediaPlayer"})
        EXPECT_TRUE(anythingSelected(OnlyThese({counted}))) << counted;
    for (const char* ignored : {"apps.googleDesktop", "ie.mostPopularSites", "opera.speedDial",
                                "apps.skypeCalls", "apps.acrobatRecent", "chrome.downloads", "edge.downloads",
                                "vivaldi.downloads", "firefox.bookmarks", "shredder.shred"})
        EXPECT_FALSE(anythingSelected(OnlyThese({ignored}))) << ignored;
}

} // namespace
