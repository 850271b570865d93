// Google Desktop stood in for by the test stand-in program copied to Google Desktop's executable
// names; the questions are answered through the boxes' buttons.
#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "framework/boxes/MessageBoxIds.h"
#include "tests/fakeapp/FakeApps.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/FileTree.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kQuestion[] =
    "Google Desktop is running!\nTo clear Google Desktop history, please close it and click "
    "'Yes'. Otherwise click 'No'.";

class GoogleDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        google_ = widen(specialFolderPath(CSIDL_LOCAL_APPDATA)) + L"\\Google";
        ASSERT_NE(L"\\Google", google_);
        removeTestTree(google_);
        makeTree(google_, {L"Other\\", L"Other\\kept.txt", L"Google Desktop\\", L"Google Desktop\\index.db",
                           L"Google Desktop\\repository\\", L"Google Desktop\\repository\\cache.dat"});
    }
    void TearDown() override {
        apps.endAll();
        removeTestTree(google_);
    }

    std::vector<std::string> desktopFolder() const { return treeOf(google_ + L"\\Google Desktop"); }

    OptionSet options;
    Cleaner cleaner{options};
    FakeApps apps;
    std::wstring google_;
};

void expectQuestion(const SeenBox& box) {
    EXPECT_EQ("Try again...", box.caption);
    EXPECT_EQ(kQuestion, box.text);
}

} // namespace

TEST_F(GoogleDesktop, NotRunningClearsAtOnceWithoutAQuestion) {
    BoxAnswerer answerer({IDC_ANSWER_NO});
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsGoogleDesktop, nullptr));
    answerer.finish();

    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_EQ(std::vector<std::string>{}, desktopFolder());
    EXPECT_EQ(std::vector<std::string>{"kept.txt"}, treeOf(google_ + L"\\Other"));
}

TEST_F(GoogleDesktop, YesWhileStillRunningAsksAgainAndNoKeepsEverything) {
    ASSERT_NE(nullptr, apps.start("GoogleDesktop.exe", "Google Desktop"));
    const std::vector<std::string> before = desktopFolder();
    BoxAnswerer answerer({IDC_ANSWER_YES, IDC_ANSWER_NO, IDC_MESSAGE_OK});
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsGoogleDesktop, nullptr));
    answerer.finish();

    const std::vector<SeenBox> boxes = answerer.seen();
    ASSERT_EQ(3u, boxes.size());
    expectQuestion(boxes[0]);
    expectQuestion(boxes[1]);
    EXPECT_EQ("Warning", boxes[2].caption);
    EXPECT_EQ("You selected not to clear Google Desktop history!", boxes[2].text);
    EXPECT_EQ(before, desktopFolder());
}

// The indexer closed while the question was open: Yes goes on, and the folder is cleared.
TEST_F(GoogleDesktop, YesAfterTheProgramClosedClearsTheFolder) {
    ASSERT_NE(nullptr, apps.start("GoogleDesktopIndex.exe", "Google Desktop Index", "--hidden"));
    BoxAnswerer answerer({IDC_ANSWER_YES}, [this](size_t) { apps.endAll(); });
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsGoogleDesktop, nullptr));
    answerer.finish();

    const std::vector<SeenBox> boxes = answerer.seen();
    ASSERT_EQ(1u, boxes.size());
    expectQuestion(boxes[0]);
    EXPECT_EQ(std::vector<std::string>{}, desktopFolder());
}
