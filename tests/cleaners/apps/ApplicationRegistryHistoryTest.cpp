// The registry lists of the application tasks, each key of the fixture removed by exactly one task
// or by none; and the folders two of the tasks empty beside their keys.
#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "tests/cleaners/TaskKeyFixture.h"
#include "tests/engine/registry/TestKeys.h"
#include "tests/support/FileTree.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kOffice = "Software\\Microsoft\\Office";
const std::string kOpenFind = "\\Common\\Open Find\\";
const std::string kApplets = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets";
const std::string kFrontPage = "Software\\Microsoft\\FrontPage";
const std::string kPlayer = "Software\\Microsoft\\MediaPlayer\\Player";
const std::string kReader = "Software\\Adobe\\Acrobat Reader";
const std::string kAcrobat = "Software\\Adobe\\Adobe Acrobat";

const std::vector<std::string> kFixtureRoots = {
    "Software\\Google\\NavClient",
    "Software\\Yahoo\\Companion",
    "Software\\Microsoft\\MSN Apps",
    kOffice,
    kApplets + "\\Paint",
    kApplets + "\\Wordpad",
    kFrontPage,
    "Software\\Microsoft\\MediaPlayer",
    "Software\\Adobe",
};

void wipeFixture() {
    for (const std::string& root : kFixtureRoots)
        wipeKey(HKEY_CURRENT_USER, widen(root), 0);
    wipeTestKeys(L"Software\\Google\\NavClient");
}

const CleanStep kKept = kKeptByEveryTask;

std::vector<FixtureKey> fixtureKeys() {
    const std::string word11 = kOffice + "\\11.0" + kOpenFind + "Microsoft Word\\Settings\\";
    const std::string excel12 = kOffice + "\\12.0" + kOpenFind + "Microsoft Excel\\Settings\\";
    const std::string imaging12 = kOffice + "\\12.0" + kOpenFind + "Microsoft Document Imaging\\Settings\\";
    return {
        {"Software\\Google\\NavClient\\1.1\\History", CleanStep::AppsToolbarSearch},
        {"Software\\Google\\NavClient\\1.1", kKept},
        {"Software\\Yahoo\\Companion\\SearchHistory", CleanStep::AppsToolbarSearch},
        {"Software\\Yahoo\\Companion", kKept},
        {"Software\\Microsoft\\MSN Apps\\SearchBox", kKept}, // its "History" value goes

        {kOffice + "\\11.0" + kOpenFind + "Office\\Settings\\Open Office Document\\File Name MRU",
         CleanStep::AppsOfficeMru},
        {kOffice + "\\11.0" + kOpenFind + "Office\\Settings\\Open Office Document", kKept},
        {word11 + "Add Custom Dictionary\\File Name MRU", CleanStep::AppsOfficeMru},
        {word11 + "Save As\\Any Text MRU", CleanStep::AppsOfficeMru},
        {word11 + "Save As\\Other MRU", kKept},
        {word11 + "Save As", kKept},
        {excel12 + "Select File to Compare With Current Document\\Any Text MRU", CleanStep::AppsOfficeMru},
        {imaging12 + "Open\\File Name MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\11.0\\Word\\File MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\12.0\\Word\\File MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\12.0\\Word\\Place MRU\\Deeper", CleanStep::AppsOfficeMru},
        {kOffice + "\\12.0\\Word\\Options", kKept},
        {kOffice + "\\12.0\\Excel\\Recent Files", CleanStep::AppsOfficeMru},
        {kOffice + "\\12.0\\PowerPoint\\Recent File", CleanStep::AppsOfficeMru},
        {kOffice + "\\11.0\\Access\\Settings", CleanStep::AppsOfficeMru},
        {kOffice + "\\11.0\\Access", kKept},
        {kOffice + "\\11.0\\Publisher\\Recent File List", CleanStep::AppsOfficeMru},
        {kOffice + "\\14.0\\Common\\General", kKept}, // none of the listed children
        {kOffice + "\\Word\\File MRU", kKept}, // directly below the Office key: not a version key's child
        {kFrontPage + "\\Explorer\\FrontPage Explorer\\Recent Web List", CleanStep::AppsOfficeMru},
        {kFrontPage + "\\Explorer\\FrontPage Explorer\\Recently Created Servers", CleanStep::AppsOfficeMru},
        {kFrontPage + "\\Explorer\\FrontPage Explorer\\Settings", kKept},
        {kFrontPage + "\\Editor\\Recently Used URLs", CleanStep::AppsOfficeMru},
        {kApplets + "\\Paint\\Recent File List", CleanStep::AppsOfficeMru},
        {kApplets + "\\Paint\\View", kKept},
        {kApplets + "\\Wordpad\\Recent File List", CleanStep::AppsOfficeMru},

        {kPlayer + "\\RecentFileList", CleanStep::AppsMediaPlayer},
        {kPlayer + "\\RecentURLList", CleanStep::AppsMediaPlayer},
        {kPlayer + "\\Settings", kKept},

        {kReader + "\\9.0\\AVGeneral\\cRecentFiles\\c1", CleanStep::AppsAcrobatReaderRecent},
        {kReader + "\\10.0\\AVGeneral\\cRecentFiles", CleanStep::AppsAcrobatReaderRecent},
        {kReader + "\\9.0\\AVGeneral\\cFavorites", kKept},
        {kAcrobat + "\\10.0\\AVGeneral\\cRecentFiles\\c1", CleanStep::AppsAcrobatRecent},
        {kAcrobat + "\\10.0\\AVGeneral", kKept},
    };
}

const std::vector<CleanStep> kRegistryTasks = {
    CleanStep::AppsToolbarSearch,       CleanStep::AppsOfficeMru,     CleanStep::AppsMediaPlayer,
    CleanStep::AppsAcrobatReaderRecent, CleanStep::AppsAcrobatRecent,
};

class ApplicationRegistryHistory : public ::testing::Test {
  protected:
    void SetUp() override {
        options.resetToDefaults();
        wipeFixture();
    }
    void TearDown() override { wipeFixture(); }

    OptionSet options;
    Cleaner cleaner{options};
};

} // namespace

TEST_F(ApplicationRegistryHistory, EachTaskRemovesItsKeysAndNothingElse) {
    expectEachTaskRemovesOnlyItsKeys(cleaner, kRegistryTasks, fixtureKeys(), wipeFixture);
}

// The search-box value goes and its neighbour stays; the machine-wide toolbar history goes in the
// view the program sees (and, for the 32-bit program, in the 64-bit view as well); a history that
// holds sub-keys is not descended into.
TEST_F(ApplicationRegistryHistory, ToolbarSearchValuesAndTheMachineWideHistory) {
    const std::string searchBox = "Software\\Microsoft\\MSN Apps\\SearchBox";
    makeValue(HKEY_CURRENT_USER, searchBox, "History", "secret search");
    makeValue(HKEY_CURRENT_USER, searchBox, "Position", "kept");
    const std::string navClient = "Software\\Google\\NavClient\\1.1\\History";
    makeValue(HKEY_LOCAL_MACHINE, navClient, "q", "secret search", kDefaultView);
    makeValue(HKEY_LOCAL_MACHINE, navClient, "q", "secret search", kView64);
    makeValue(HKEY_CURRENT_USER, "Software\\Yahoo\\Companion\\SearchHistory\\Deeper", "q", "kept");

    ASSERT_TRUE(cleaner.perform(CleanStep::AppsToolbarSearch, nullptr));

    EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, searchBox, "History"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, searchBox, "Position"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, navClient, kDefaultView));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, navClient, kView64));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Google\\NavClient\\1.1", kDefaultView));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, "Software\\Yahoo\\Companion\\SearchHistory\\Deeper", "q"));
}

TEST_F(ApplicationRegistryHistory, ToolbarAndOfficeEmptyTheirFoldersAndKeepThem) {
    const struct {
        const wchar_t* parent;
        const wchar_t* name;
        CleanStep task;
    } folders[] = {
        {L"\\Google", L"Local Search History", CleanStep::AppsToolbarSearch},
        {L"\\Microsoft\\Office", L"Recent", CleanStep::AppsOfficeMru},
    };
    const std::wstring appData = widen(specialFolderPath(CSIDL_APPDATA));
    ASSERT_FALSE(appData.empty());
    for (const auto& f : folders) {
        const std::wstring parent = appData + f.parent;
        const std::wstring folder = parent + L"\\" + f.name;
        makeTree(folder, {L"a.lnk", L"sub\\", L"sub\\b.lnk"});
        makeTree(parent, {L"beside.txt"});
        ASSERT_TRUE(cleaner.perform(f.task, nullptr));
        EXPECT_EQ((std::vector<std::string>{narrow(f.name) + "\\", "beside.txt"}), treeOf(parent))
            << narrow(f.name);
        removeTestTree(parent);
    }
}
