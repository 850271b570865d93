// The traces Windows 7 and later keep in the user's folders, planted with their real names beside
// what must stay: the Recent folder with the jump lists and Explorer's pinned list, Explorer's
// thumbnail and icon caches, error reports and crash dumps, and the Timeline's database. The
// roaming and local application data folders are redirected into a scratch folder.
#include "engine/platform/SpecialFolders.h"
#include "engine/run/Cleaner.h"
#include "framework/Utf8.h"
#include "tests/fakeapp/FakeApps.h"
#include "tests/support/FileTree.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Tree = std::vector<std::string>;

const std::wstring kRecent = L"Roaming\\Microsoft\\Windows\\Recent\\";
const std::wstring kExplorerCache = L"Local\\Microsoft\\Windows\\Explorer\\";
const std::wstring kWer = L"Local\\Microsoft\\Windows\\WER\\";
const std::wstring kTimeline = L"Local\\ConnectedDevicesPlatform\\";
const wchar_t kPinnedList[] = L"f01b4d95cf55d32a.automaticDestinations-ms";

const CleanStep kKept = CleanStep::Count;

struct Planted {
    std::wstring path; // relative to the scratch folder; a folder ends in "\"
    CleanStep removedBy;
};

// Every entry with the one step that removes it; the folders each step empties stay.
std::vector<Planted> plantedTraces() {
    using S = CleanStep;
    return {
        {L"Roaming\\Microsoft\\", kKept},
        {L"Roaming\\Microsoft\\Windows\\", kKept},
        {L"Local\\Microsoft\\", kKept},
        {L"Local\\Microsoft\\Windows\\", kKept},
        {kRecent, kKept},
        {kRecent + L"report.docx.lnk", S::WindowsRecentItems},
        {kRecent + L"Holiday\\", S::WindowsRecentItems},
        {kRecent + L"Holiday\\photo.lnk", S::WindowsRecentItems},
        {kRecent + L"AutomaticDestinations\\", kKept},
        {kRecent + L"AutomaticDestinations\\" + kPinnedList, kKept},
        {kRecent + L"AutomaticDestinations\\1b4dd67f29cb1962.automaticDestinations-ms", S::WindowsJumpLists},
        {kRecent + L"AutomaticDestinations\\9B9CDC69C1C24E2B.AUTOMATICDESTINATIONS-MS", S::WindowsJumpLists},
        {kRecent + L"AutomaticDestinations\\notes.txt", kKept},
        {kRecent + L"AutomaticDestinations\\.automaticDestinations-ms", kKept},
        {kRecent + L"AutomaticDestinations\\older\\", kKept},
        {kRecent + L"AutomaticDestinations\\older\\5f7b5f1e01b83767.automaticDestinations-ms", kKept},
        {kRecent + L"CustomDestinations\\", kKept},
        {kRecent + L"CustomDestinations\\28c8b86deab549a1.customDestinations-ms", S::WindowsJumpLists},
        {kRecent + L"CustomDestinations\\28c8b86deab549a1.automaticDestinations-ms", kKept},
        {kRecent + L"CustomDestinations\\other.tmp", kKept},
        {kExplorerCache, kKept},
        {kExplorerCache + L"thumbcache_96.db", S::WindowsThumbnailCache},
        {kExplorerCache + L"thumbcache_idx.db", S::WindowsThumbnailCache},
        {kExplorerCache + L"Thumbcache_2560.DB", S::WindowsThumbnailCache},
        {kExplorerCache + L"iconcache_32.db", kKept},
        {kExplorerCache + L"thumbcache_96.db.bak", kKept},
        {kExplorerCache + L"ExplorerStartupLog.etl", kKept},
        {kWer, kKept},
        {kWer + L"ReportArchive\\", kKept},
        {kWer + L"ReportArchive\\AppCrash_editor.exe_1a2b\\", S::WindowsErrorReports},
        {kWer + L"ReportArchive\\AppCrash_editor.exe_1a2b\\Report.wer", S::WindowsErrorReports},
        {kWer + L"ReportQueue\\", kKept},
        {kWer + L"ReportQueue\\AppHang_viewer.exe_3c4d\\", S::WindowsErrorReports},
        {kWer + L"ReportQueue\\AppHang_viewer.exe_3c4d\\memory.hdmp", S::WindowsErrorReports},
        {kWer + L"ERC\\", kKept},
        {kWer + L"ERC\\statecache.lock", kKept},
        {L"Local\\CrashDumps\\", kKept},
        {L"Local\\CrashDumps\\editor.exe.4312.dmp", S::WindowsErrorReports},
        {L"Local\\CrashDumps\\settings.ini", kKept},
        {kTimeline, kKept},
        {kTimeline + L"L.user\\", kKept},
        {kTimeline + L"L.user\\ActivitiesCache.db-journal.txt", kKept},
        {kTimeline + L"CDPGlobalSettings.cdp", kKept},
    };
}

const CleanStep kFolderTasks[] = {CleanStep::WindowsRecentItems, CleanStep::WindowsJumpLists,
                                  CleanStep::WindowsThumbnailCache, CleanStep::WindowsErrorReports,
                                  CleanStep::WindowsTimeline};

std::string treeName(const std::wstring& relative) {
    return narrow(relative);
}

// Rows of every Timeline table, the activities naming what the user opened.
const char kActivities[] =
    "CREATE TABLE Activity (Id BLOB PRIMARY KEY, AppId TEXT, Payload BLOB);"
    "CREATE TABLE ActivityOperation (OperationOrder INTEGER PRIMARY KEY, Id BLOB, AppId TEXT, Payload BLOB);"
    "CREATE TABLE Activity_PackageId (Id BLOB, Platform TEXT, PackageName TEXT);"
    "CREATE TABLE Metadata (Key TEXT PRIMARY KEY, Value TEXT);"
    "CREATE TABLE ManualSequence (Key TEXT PRIMARY KEY, Value INTEGER);"
    "INSERT INTO Activity VALUES (x'01', 'editor.exe', 'C:\\Users\\me\\secret-plan-activity.docx');"
    "INSERT INTO ActivityOperation (Id, AppId, Payload) VALUES (x'02', 'viewer.exe', "
    "'queued-holiday-operation');"
    "INSERT INTO Activity_PackageId VALUES (x'01', 'x_exe_path', 'package-of-secret-plan');"
    "INSERT INTO Metadata VALUES ('SchemaVersion', 'service-metadata-kept');"
    "INSERT INTO ManualSequence VALUES ('Activity', 7);";
const std::vector<std::string> kActivityTexts = {"secret-plan-activity", "queued-holiday-operation",
                                                 "package-of-secret-plan"};

// Why the report says the item stays; empty when it does not say so.
std::string stayedReason(const EffectReport& report, const std::string& what) {
    for (const OptionEffects& option : report.options())
        for (const EffectItem& item : option.items)
            if (item.what == what && item.staying()) return item.stays;
    return "";
}

class WindowsShellHistory : public ::testing::Test {
  protected:
    void SetUp() override {
        options.resetToDefaults();
        for (const wchar_t* folder : {L"Roaming", L"Local"})
            makeTestFolders(at(folder));
        redirects_.push_back(std::make_unique<RedirectedShellFolder>(L"AppData", at(L"Roaming")));
        redirects_.push_back(std::make_unique<RedirectedShellFolder>(L"Local AppData", at(L"Local")));
        ASSERT_EQ(narrow(at(L"Roaming")), specialFolderPath(CSIDL_APPDATA));
        ASSERT_EQ(narrow(at(L"Local")), specialFolderPath(CSIDL_LOCAL_APPDATA));
    }
    void TearDown() override { redirects_.clear(); }

    std::wstring at(const std::wstring& relative) const { return root_.wide() + L"\\" + relative; }

    void plant() {
        std::vector<std::wstring> entries;
        for (const Planted& p : plantedTraces())
            entries.push_back(p.path);
        makeTree(root_.wide(), entries);
    }

    OptionSet options;
    ScratchFolder root_;
    std::vector<std::unique_ptr<RedirectedShellFolder>> redirects_;
};

} // namespace

// Each task on the whole planted tree: its own entries go, everything else stays as it was,
// Explorer's pinned list and the jump lists' folders among them whatever Recent Items does.
TEST_F(WindowsShellHistory, EachTaskRemovesItsEntriesAndNothingElse) {
    for (CleanStep task : kFolderTasks) {
        plant();
        Tree expected = {"Local\\", "Roaming\\"};
        for (const Planted& p : plantedTraces())
            if (p.removedBy != task) expected.push_back(treeName(p.path));
        std::sort(expected.begin(), expected.end());

        Cleaner cleaner(options);
        cleaner.systemEffects().setRecording(true);
        ASSERT_TRUE(cleaner.perform(task, nullptr)) << cleanStepName(task);

        EXPECT_EQ(expected, treeOf(root_.wide())) << cleanStepName(task);
        EXPECT_EQ(readTestFile(at(kRecent + L"AutomaticDestinations\\" + kPinnedList)),
                  "content of " + narrow(kRecent) + "AutomaticDestinations\\" + narrow(kPinnedList))
            << cleanStepName(task) << ": the pins keep their bytes";
        EXPECT_EQ(0u, cleaner.systemEffects().report().total().stayed) << cleanStepName(task);
        removeTestTree(at(L"Roaming"));
        removeTestTree(at(L"Local"));
        makeTestFolders(at(L"Roaming"));
        makeTestFolders(at(L"Local"));
    }
}

// Explorer holds its caches open without sharing: the file stays, the clean says it stayed in use,
// and Explorer runs on.
TEST_F(WindowsShellHistory, AThumbnailCacheExplorerHoldsStaysAndIsReportedInUse) {
    plant();
    const std::wstring held = at(kExplorerCache + L"thumbcache_96.db");
    FakeApps apps;
    const HWND explorer = apps.start("explorer.exe", "qv-explorer", "--lock \"" + narrow(held) + "\"");
    ASSERT_TRUE(explorer);

    Cleaner cleaner(options);
    ASSERT_TRUE(cleaner.perform(CleanStep::WindowsThumbnailCache, nullptr));

    EXPECT_TRUE(pathExists(held));
    EXPECT_FALSE(pathExists(at(kExplorerCache + L"thumbcache_idx.db")));
    EXPECT_TRUE(pathExists(at(kExplorerCache + L"iconcache_32.db")));
    EXPECT_EQ("in use", stayedReason(cleaner.systemEffects().report(), narrow(held)));
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(apps.process(explorer), 0)) << "Explorer is never ended";
}

// The activity rows go, overwritten in the file; the service's tables and files stay. A database
// the service holds keeps its rows and the clean says so.
TEST_F(WindowsShellHistory, TimelineActivitiesAreScrubbedAndTheServiceKeepsItsOwn) {
    plant();
    const std::wstring database = at(kTimeline + L"L.user\\ActivitiesCache.db");
    ASSERT_TRUE(execSql(database, kActivities));
    ASSERT_NE("", readableTexts(database, kActivityTexts));

    {
        FakeApps apps;
        ASSERT_TRUE(apps.start("svchost.exe", "qv-cdp", "--lock \"" + narrow(database) + "\""));
        Cleaner cleaner(options);
        cleaner.systemEffects().setRecording(true);
        ASSERT_TRUE(cleaner.perform(CleanStep::WindowsTimeline, nullptr));
        EXPECT_EQ("in use", stayedReason(cleaner.systemEffects().report(),
                                         narrow(database) + " : (the whole database)"))
            << "held by the service";
    }
    EXPECT_EQ("1", querySql(database, "SELECT COUNT(*) FROM Activity"));

    Cleaner cleaner(options);
    ASSERT_TRUE(cleaner.perform(CleanStep::WindowsTimeline, nullptr));

    for (const char* table : {"Activity", "ActivityOperation", "Activity_PackageId"})
        EXPECT_EQ("0", querySql(database, std::string("SELECT COUNT(*) FROM ") + table)) << table;
    EXPECT_EQ("", readableTexts(database, kActivityTexts));
    EXPECT_EQ("service-metadata-kept", querySql(database, "SELECT Value FROM Metadata"));
    EXPECT_EQ("7", querySql(database, "SELECT Value FROM ManualSequence"));
    EXPECT_TRUE(pathExists(at(kTimeline + L"CDPGlobalSettings.cdp")));
}
