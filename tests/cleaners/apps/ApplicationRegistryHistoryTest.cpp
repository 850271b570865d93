// The registry lists of the application tasks, each key of the fixture removed by exactly one task
// or by none; and the folders two of the tasks empty beside their keys.
#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "tests/cleaners/TaskKeyFixture.h"
#include "tests/engine/registry/TestKeys.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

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
const std::string kSevenZip = "Software\\7-Zip";
const std::string kWinRar = "Software\\WinRAR";
const std::string kRemoteDesktop = "Software\\Microsoft\\Terminal Server Client";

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
    kSevenZip,
    kWinRar,
    kRemoteDesktop,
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

        // Office 2013 to 365: every version key, every program's lists and each signed-in account's.
        {kOffice + "\\16.0\\Word\\User MRU\\LiveId_0123ABCD\\File MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\16.0\\Word\\User MRU\\LiveId_0123ABCD\\Place MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\16.0\\Word\\User MRU\\LiveId_0123ABCD", kKept},
        {kOffice + "\\16.0\\Word\\User MRU\\LiveId_0123ABCD\\Roaming Settings", kKept},
        {kOffice + "\\16.0\\Excel\\User MRU\\ADAL_9F8E\\File MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\15.0\\PowerPoint\\User MRU\\AD_42\\Place MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\16.0\\Visio\\User MRU\\ADAL_1\\File MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\16.0\\Access\\File MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\15.0\\Publisher\\Place MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\16.0\\Visio\\File MRU", CleanStep::AppsOfficeMru},
        {kOffice + "\\16.0\\Word\\Security\\Trusted Documents\\TrustRecords", kKept},
        {kOffice + "\\16.0\\Excel\\Options", kKept},
        {kOffice + "\\16.0\\Outlook\\User MRU\\LiveId_1\\File MRU", kKept}, // no program of the list

        {kReader + "\\DC\\AVGeneral\\cRecentFiles\\c1", CleanStep::AppsAcrobatReaderRecent},
        {kReader + "\\DC\\AVGeneral\\cRecentFolders\\c1", CleanStep::AppsAcrobatReaderRecent},
        {kReader + "\\2015\\AVGeneral\\cRecentFolders", CleanStep::AppsAcrobatReaderRecent},
        {kReader + "\\DC\\AVGeneral\\cToolbarsOnTheRight", kKept},
        {kReader + "\\DC\\AVGeneral", kKept},
        {kAcrobat + "\\2017\\AVGeneral\\cRecentFolders\\c1", CleanStep::AppsAcrobatRecent},
        {kAcrobat + "\\2020\\AVGeneral\\cRecentFolders", CleanStep::AppsAcrobatRecent},
        {kAcrobat + "\\DC\\AVGeneral\\cRecentFiles", CleanStep::AppsAcrobatRecent},
        {kAcrobat + "\\DC\\Originals", kKept},

        {kSevenZip + "\\Compression", kKept}, // its history values go
        {kSevenZip + "\\FM\\Columns", kKept},

        {kWinRar + "\\ArcHistory", CleanStep::AppsWinRar},
        {kWinRar + "\\DialogEditHistory\\ArcName", CleanStep::AppsWinRar},
        {kWinRar + "\\DialogEditHistory\\ExtrPath", CleanStep::AppsWinRar},
        {kWinRar + "\\DialogEditHistory\\Find", kKept},
        {kWinRar + "\\DialogEditHistory", kKept},
        {kWinRar + "\\General", kKept},
        {kWinRar + "\\License", kKept},

        {kRemoteDesktop + "\\Servers\\server1.example.com", CleanStep::AppsRemoteDesktop},
        {kRemoteDesktop + "\\Servers\\10.0.0.7", CleanStep::AppsRemoteDesktop},
        {kRemoteDesktop + "\\Servers", kKept},
        {kRemoteDesktop + "\\Default", kKept}, // its MRU values go
        {kRemoteDesktop + "\\LocalDevices", kKept},
    };
}

const std::vector<CleanStep> kRegistryTasks = {
    CleanStep::AppsToolbarSearch, CleanStep::AppsOfficeMru,
    CleanStep::AppsMediaPlayer,   CleanStep::AppsAcrobatReaderRecent,
    CleanStep::AppsAcrobatRecent, CleanStep::AppsSevenZip,
    CleanStep::AppsWinRar,        CleanStep::AppsRemoteDesktop,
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

TEST_F(ApplicationRegistryHistory, ToolbarEmptiesItsFolderAndKeepsIt) {
    const struct {
        const wchar_t* parent;
        const wchar_t* name;
        CleanStep task;
    } folders[] = {
        {L"\\Google", L"Local Search History", CleanStep::AppsToolbarSearch},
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

// Office's Recent folder loses the shortcuts of the documents opened; Office's own welcome
// shortcuts, other files and folders in it, and what lies beside it stay.
TEST_F(ApplicationRegistryHistory, OfficeTakesTheRecentShortcutsOnly) {
    const std::wstring appData = widen(specialFolderPath(CSIDL_APPDATA));
    ASSERT_FALSE(appData.empty());
    const std::wstring parent = appData + L"\\Microsoft\\Office";
    const std::wstring recent = parent + L"\\Recent";
    makeTree(recent, {L"report.docx.LNK", L"budget.xlsx.lnk", L"Documents.LNK", L"Welcome to Word.LNK",
                      L"Welcome to PowerPoint.lnk", L"index.dat", L"notes.txt", L"Templates\\",
                      L"Templates\\kept.lnk"});
    makeTree(parent, {L"beside.lnk"});
    ASSERT_TRUE(cleaner.perform(CleanStep::AppsOfficeMru, nullptr));
    EXPECT_EQ((std::vector<std::string>{"Recent\\", "Recent\\Templates\\", "Recent\\Templates\\kept.lnk",
                                        "Recent\\Welcome to PowerPoint.lnk", "Recent\\Welcome to Word.LNK",
                                        "Recent\\index.dat", "Recent\\notes.txt", "beside.lnk"}),
              treeOf(parent));
    removeTestTree(parent);
}

// 7-Zip's histories and Remote Desktop's list are values beside settings that stay; the connection
// files the user saved are never touched.
TEST_F(ApplicationRegistryHistory, ArchiverAndRemoteDesktopValuesGoAndTheirNeighboursStay) {
    const struct {
        std::string key, value;
        CleanStep removedBy;
    } values[] = {
        {kSevenZip + "\\Compression", "ArcHistory", CleanStep::AppsSevenZip},
        {kSevenZip + "\\Compression", "Level", kKept},
        {kSevenZip + "\\Compression", "Archiver", kKept},
        {kSevenZip + "\\Extraction", "PathHistory", CleanStep::AppsSevenZip},
        {kSevenZip + "\\Extraction", "ExtractMode", kKept},
        {kSevenZip + "\\FM", "CopyHistory", CleanStep::AppsSevenZip},
        {kSevenZip + "\\FM", "FolderHistory", CleanStep::AppsSevenZip},
        {kSevenZip + "\\FM", "PanelPath0", CleanStep::AppsSevenZip},
        {kSevenZip + "\\FM", "PanelPath1", CleanStep::AppsSevenZip},
        {kSevenZip + "\\FM", "ListMode", kKept},
        {kSevenZip + "\\FM", "FolderShortcuts", kKept},
        {kSevenZip, "Lang", kKept},
        {kRemoteDesktop + "\\Default", "MRU0", CleanStep::AppsRemoteDesktop},
        {kRemoteDesktop + "\\Default", "MRU9", CleanStep::AppsRemoteDesktop},
        {kRemoteDesktop + "\\Default", "MRU10", kKept}, // no list entry
        {kRemoteDesktop + "\\Default", "AutoReconnect", kKept},
        {kRemoteDesktop + "\\Servers\\host", "UsernameHint", CleanStep::AppsRemoteDesktop},
    };
    const ScratchFolder saved; // where the user keeps the connection files
    const std::wstring rdp = saved.wide() + L"\\rdp";
    for (const CleanStep task : {CleanStep::AppsSevenZip, CleanStep::AppsRemoteDesktop}) {
        for (const auto& v : values)
            makeValue(HKEY_CURRENT_USER, v.key, v.value, "C:\\Users\\ann\\secret");
        makeTree(rdp, {L"Default.rdp", L"work.rdp"});
        ASSERT_TRUE(cleaner.perform(task, nullptr));
        for (const auto& v : values)
            EXPECT_EQ(v.removedBy != task, valueExists(HKEY_CURRENT_USER, v.key, v.value))
                << cleanStepName(task) << ": " << v.key << " " << v.value;
        EXPECT_EQ((std::vector<std::string>{"Default.rdp", "work.rdp"}), treeOf(rdp));
        removeTestTree(rdp);
        wipeFixture();
    }
}
