#include "cleaners/system/RegistrySubkeys.h"
#include "engine/run/Cleaner.h"
#include "engine/platform/Registry.h"
#include "framework/Utf8.h"
#include "tests/cleaners/TaskKeyFixture.h"
#include "tests/engine/registry/TestKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
const std::string kComDlg32 = kExplorer + "\\ComDlg32";
const std::string kBars = "Software\\Microsoft\\Internet Explorer\\Explorer Bars";
const std::string kSearchBar = kBars + "\\{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}";
const std::string kOtherBar = kBars + "\\{32683183-48A0-441B-A342-7C2A440A9478}";
const std::string kAcMru = "Software\\Microsoft\\Search Assistant\\ACMru";
const std::string kUserAssist = "Software\\Microsoft\\UserAssist";
const std::string kStreams = kExplorer + "\\Streams";
const std::string kShell = "Software\\Microsoft\\Windows\\Shell";
const std::string kShellNoRoam = "Software\\Microsoft\\Windows\\ShellNoRoam";
const std::string kLocalShell = "Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell";
const std::string kLocalShellNoRoam = kLocalShell + "NoRoam";

// The keys of the fixture that the tests create and remove again, each a whole tree.
const std::vector<std::string> kFixtureRoots = {
    kExplorer + "\\RecentDocs",
    kExplorer + "\\RunMRU",
    kExplorer + "\\TypedPaths",
    kExplorer + "\\Doc Find Spec MRU",
    kBars,
    "Software\\Microsoft\\Search Assistant",
    kExplorer + "\\FindComputerMRU",
    kUserAssist,
    kExplorer + "\\StreamMRU",
    kStreams,
    kComDlg32 + "\\LastVisitedMRU",
    kComDlg32 + "\\LastVisitedPidlMRU",
    kComDlg32 + "\\OpenSaveMRU",
    kComDlg32 + "\\OpenSavePidlMRU",
    kComDlg32 + "\\CIDSizeMRU",
    kExplorer + "\\WordWheelQuery",
    kExplorer + "\\WordWheelQueryKept",
    kShell,
    kShellNoRoam,
    kLocalShell,
    kLocalShellNoRoam,
};

const std::string kSubkeysTest = "Software\\QvTest\\Subkeys";

void wipeFixture() {
    for (const std::string& root : kFixtureRoots)
        wipeKey(HKEY_CURRENT_USER, widen(root), 0);
    wipeKey(HKEY_CURRENT_USER, widen(kSubkeysTest), 0);
}

class WindowsRegistryHistory : public ::testing::Test {
  protected:
    void SetUp() override {
        options.resetToDefaults();
        wipeFixture();
    }
    void TearDown() override { wipeFixture(); }

    bool run(CleanStep step) { return cleaner.perform(step, nullptr); }

    OptionSet options;
    Cleaner cleaner{options};
};

const CleanStep kKept = kKeptByEveryTask;

std::vector<FixtureKey> fixtureKeys() {
    return {
        {kExplorer + "\\RecentDocs", CleanStep::WindowsRecentDocuments},
        {kExplorer + "\\RecentDocs\\.txt", CleanStep::WindowsRecentDocuments},
        {kExplorer + "\\RecentDocs\\Folder\\Deeper", CleanStep::WindowsRecentDocuments},
        {kExplorer + "\\RunMRU", CleanStep::WindowsRunHistory},
        {kExplorer + "\\TypedPaths", CleanStep::WindowsRunHistory},
        {kExplorer + "\\Doc Find Spec MRU", CleanStep::WindowsSearchFiles},
        {kBars, kKept},
        {kSearchBar, kKept},
        {kSearchBar + "\\ContainingTextMRU", CleanStep::WindowsSearchFiles},
        {kSearchBar + "\\FilesNamedMRU", CleanStep::WindowsSearchFiles},
        {kSearchBar + "\\FilesNamedMRU\\Deeper", CleanStep::WindowsSearchFiles},
        {kSearchBar + "\\ComputerNameMRU", CleanStep::WindowsSearchComputers},
        {kSearchBar + "\\Settings", kKept},
        {kOtherBar, kKept},
        {kOtherBar + "\\ContainingTextMRU", CleanStep::WindowsSearchFiles},
        {kOtherBar + "\\ComputerNameMRU", CleanStep::WindowsSearchComputers},
        {kAcMru, kKept},
        {kAcMru + "\\5603", CleanStep::WindowsSearchFiles},
        {kAcMru + "\\5604\\Deeper", CleanStep::WindowsSearchFiles},
        {kExplorer + "\\FindComputerMRU", CleanStep::WindowsSearchComputers},
        {kUserAssist, kKept},
        {kUserAssist + "\\{75048700-EF1F-11D0-9888-006097DEACF9}", CleanStep::WindowsUserAssist},
        {kUserAssist + "\\{75048700-EF1F-11D0-9888-006097DEACF9}\\Count", CleanStep::WindowsUserAssist},
        {kUserAssist + "\\{5E6AB780-7743-11CF-A12B-00AA004AE837}\\Count", CleanStep::WindowsUserAssist},
        {kExplorer + "\\StreamMRU", CleanStep::WindowsStreams},
        {kStreams, kKept},
        {kStreams + "\\0", CleanStep::WindowsStreams},
        {kStreams + "\\Desktop", CleanStep::WindowsStreams},
        {kComDlg32 + "\\LastVisitedMRU", CleanStep::WindowsOpenSaveMru},
        {kComDlg32 + "\\LastVisitedPidlMRU", CleanStep::WindowsOpenSaveMru},
        {kComDlg32 + "\\OpenSaveMRU", CleanStep::WindowsOpenSaveMru},
        {kComDlg32 + "\\OpenSaveMRU\\txt", CleanStep::WindowsOpenSaveMru},
        {kComDlg32 + "\\OpenSavePidlMRU", CleanStep::WindowsOpenSaveMru},
        {kComDlg32 + "\\OpenSavePidlMRU\\*", CleanStep::WindowsOpenSaveMru},
        {kComDlg32 + "\\CIDSizeMRU", kKept},
        {kExplorer + "\\WordWheelQuery", CleanStep::WindowsExplorerSearch},
        {kExplorer + "\\WordWheelQuery\\Sub", CleanStep::WindowsExplorerSearch},
        {kExplorer + "\\WordWheelQueryKept", kKept},
        {kShell, kKept},
        {kShell + "\\BagMRU", CleanStep::WindowsFolderViews},
        {kShell + "\\BagMRU\\0\\1", CleanStep::WindowsFolderViews},
        {kShell + "\\Bags\\1\\Shell", CleanStep::WindowsFolderViews},
        {kShell + "\\BagsKept", kKept},
        {kShell + "\\Associations", kKept},
        {kShellNoRoam + "\\BagMRU\\0", CleanStep::WindowsFolderViews},
        {kShellNoRoam + "\\Bags\\2", CleanStep::WindowsFolderViews},
        {kShellNoRoam + "\\MUICache", kKept},
        {kLocalShell + "\\BagMRU", CleanStep::WindowsFolderViews},
        {kLocalShell + "\\Bags\\1\\Desktop", CleanStep::WindowsFolderViews},
        {kLocalShell + "\\MuiCache", kKept},
        {kLocalShellNoRoam + "\\BagMRU\\0", CleanStep::WindowsFolderViews},
        {kLocalShellNoRoam + "\\Bags\\3", CleanStep::WindowsFolderViews},
    };
}

const std::vector<CleanStep> kRegistryTasks = {
    CleanStep::WindowsRecentDocuments, CleanStep::WindowsRunHistory,     CleanStep::WindowsSearchFiles,
    CleanStep::WindowsSearchComputers, CleanStep::WindowsUserAssist,     CleanStep::WindowsStreams,
    CleanStep::WindowsOpenSaveMru,     CleanStep::WindowsExplorerSearch, CleanStep::WindowsFolderViews,
};

DWORD subkeyCountOf(const std::string& path) {
    RegKey key;
    DWORD count = 0;
    if (openKey(HKEY_CURRENT_USER, path, KEY_READ, key) == ERROR_SUCCESS) subkeyCount(key.get(), count);
    return count;
}

} // namespace

TEST_F(WindowsRegistryHistory, EachTaskRemovesItsKeysAndNothingElse) {
    expectEachTaskRemovesOnlyItsKeys(cleaner, kRegistryTasks, fixtureKeys(), wipeFixture);
}

TEST_F(WindowsRegistryHistory, KeysWithoutWhatTheTasksRemoveAreLeftAsTheyAre) {
    // Explorer bars without any of the three lists, Streams with values only.
    makeValue(HKEY_CURRENT_USER, kSearchBar, "v", "kept");
    makeValue(HKEY_CURRENT_USER, kOtherBar + "\\Settings", "v", "kept");
    makeValue(HKEY_CURRENT_USER, kStreams, "Settings", "kept");
    makeValue(HKEY_CURRENT_USER, kExplorer + "\\StreamMRU", "MRUListEx", "trace");

    for (CleanStep task : kRegistryTasks)
        ASSERT_TRUE(run(task)) << cleanStepName(task);

    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kSearchBar, "v"));
    EXPECT_EQ(0u, subkeyCountOf(kSearchBar));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kOtherBar + "\\Settings", "v"));
    EXPECT_EQ(2u, subkeyCountOf(kBars));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kStreams, "Settings"));
    EXPECT_EQ(0u, subkeyCountOf(kStreams));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kExplorer + "\\StreamMRU"));

    // Missing keys are skipped, and none is created; the parents stay.
    for (const std::string& root : kFixtureRoots) {
        if (root == kBars || root == kStreams) continue;
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, root)) << root;
    }
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kExplorer));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kComDlg32));
}

// Deleting while enumerating by index would skip every other sub-key: five of them show it.
TEST_F(WindowsRegistryHistory, DeleteSubkeysEmptiesTheKeyAndKeepsItsValues) {
    makeValue(HKEY_CURRENT_USER, kSubkeysTest, "Kept", "x");
    for (const char* name : {"A", "B\\Deep\\Deeper", "C", "D\\Deep", "E"})
        makeValue(HKEY_CURRENT_USER, kSubkeysTest + "\\" + name, "v", "trace");

    deleteSubkeys(cleaner, kSubkeysTest);
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kSubkeysTest, "Kept"));
    EXPECT_EQ(0u, subkeyCountOf(kSubkeysTest));

    deleteSubkeys(cleaner, kSubkeysTest + "\\Missing");
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kSubkeysTest + "\\Missing"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kSubkeysTest, "Kept"));
}

TEST_F(WindowsRegistryHistory, DeleteChildOfEachSubkeyRemovesOnlyThatChild) {
    const std::string p = kSubkeysTest;
    for (const char* name : {"S1\\Child\\Deep", "S2\\Child", "S2\\Other", "S3", "S4\\Child", "S5\\Childhood"})
        makeValue(HKEY_CURRENT_USER, p + "\\" + name, "v", "x");
    for (const char* name : {"S1", "S2", "S4"})
        makeValue(HKEY_CURRENT_USER, p + "\\" + name, "Kept", "x");

    deleteChildOfEachSubkey(cleaner, p, "Child");
    for (const char* name : {"S1", "S2", "S4"}) {
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, p + "\\" + name + "\\Child")) << name;
        EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, p + "\\" + name, "Kept")) << name;
    }
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, p + "\\S2\\Other", "v"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, p + "\\S3", "v"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, p + "\\S5\\Childhood", "v"));

    // Without a child name nothing is meant: the sub-keys themselves must not go.
    deleteChildOfEachSubkey(cleaner, p, "");
    EXPECT_EQ(5u, subkeyCountOf(p));
}

// A registry link among the keys a task removes leads to a key outside them: the link goes as the
// link, and the key it points to keeps its sub-key and values, whether the task removes the whole
// tree, the sub-keys or a child of each sub-key.
TEST_F(WindowsRegistryHistory, ALinkAmongTheRemovedKeysGoesAsTheLinkAndItsTargetStays) {
    const std::string target = "Software\\QvTest\\LinkTarget";
    const std::string runMru = kExplorer + "\\RunMRU";
    struct Case {
        const char* what;
        std::string link;
        std::function<void()> clean;
        std::string gone; // a key of the task's own that goes with it
    };
    const Case cases[] = {
        {"windows.runHistory", runMru + "\\Linked", [&] { ASSERT_TRUE(run(CleanStep::WindowsRunHistory)); },
         runMru /* it cannot go while the link is in it */},
        {"the sub-keys", kSubkeysTest + "\\Linked", [&] { deleteSubkeys(cleaner, kSubkeysTest); },
         kSubkeysTest + "\\Real"},
        {"a child of each sub-key", kSubkeysTest + "\\Linked",
         [&] { deleteChildOfEachSubkey(cleaner, kSubkeysTest, "Inner"); }, kSubkeysTest + "\\Real\\Inner"},
    };
    for (const Case& c : cases) {
        makeValue(HKEY_CURRENT_USER, target, "precious", "keep");
        makeValue(HKEY_CURRENT_USER, target + "\\Inner", "precious", "keep");
        makeValue(HKEY_CURRENT_USER, runMru, "a", "trace");
        makeValue(HKEY_CURRENT_USER, kSubkeysTest + "\\Real\\Inner", "v", "trace");
        makeKeyLink(HKEY_CURRENT_USER, c.link, target);
        ASSERT_TRUE(valueExists(HKEY_CURRENT_USER, c.link + "\\Inner", "precious"))
            << c.what << ": the link leads there";

        c.clean();

        EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, target, "precious")) << c.what;
        EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, target + "\\Inner", "precious")) << c.what;
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, c.gone)) << c.what;
        wipeFixture();
        wipeKey(HKEY_CURRENT_USER, widen(target), 0);
    }
}
