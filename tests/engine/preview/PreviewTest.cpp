// The preview against the clean on traces planted in the prefix: it lists exactly what the clean
// then removes, changes nothing itself, names what a program holds open and can be cancelled on a
// large cache.
#include "engine/run/CleanRun.h"
#include "engine/run/Cleaner.h"
#include "engine/run/OptionSetGates.h"
#include "engine/preview/PreviewRun.h"
#include "engine/effects/SystemEffects.h"
#include "framework/Utf8.h"
#include "options/OptionTable.h"
#include "tests/cleaners/mozilla/PlacesDatabases.h"
#include "tests/cleaners/others/WebDataDatabases.h"
#include "tests/engine/preview/PrefixSnapshot.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

std::wstring specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

void makeKeyWithValue(const std::wstring& path, const wchar_t* name = L"url1") {
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const wchar_t data[] = L"a trace";
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data);
    ::RegCloseKey(key);
}

const std::wstring kIe = L"Software\\Microsoft\\Internet Explorer";
const std::wstring kExplorer = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";

class Preview : public ::testing::Test {
  protected:
    void SetUp() override {
        options.resetToDefaults();
        applyQuickSelect(options);
        options.windows.tempFolders = 0; // the test program runs from the temporary folder
        options.windows.recycleBin = 0;  // not this test's to empty
        options.windows.clipboard = 0;
        options.browser.bookmarks &= ~kBitFirefox; // the places database is scrubbed, not removed
        // WinINet and the URL history object run inside this process and change their containers
        // as they go: what they do is theirs to know, not the preview's.
        for (const char* name : {"ie.history", "ie.cache", "ie.cookies", "ie.historyIndexDat",
                                 "ie.cacheIndexDat", "ie.cookiesIndexDat", "ie.downloads"})
            setOn(options, *findOption(name), false);
        for (const char* name :
             {"ie.passwords", "ie.mostPopularSites", "windows.runHistory", "windows.openSaveMru",
              "windows.recentItems", "apps.skypeCalls", "apps.skypeChats", "windows.jumpLists",
              "windows.thumbnailCache", "windows.explorerSearch", "windows.errorReports",
              "windows.folderViews", "windows.timeline"})
            setOn(options, *findOption(name), true);
        appData = specialFolder(CSIDL_APPDATA);
        localAppData = specialFolder(CSIDL_LOCAL_APPDATA);
        profile = appData + L"\\Mozilla\\Firefox\\Profiles\\qv.preview";
    }
    void TearDown() override {
        for (const std::wstring& folder :
             {appData + L"\\Mozilla", appData + L"\\Opera", appData + L"\\Skype", localAppData + L"\\Google",
              localAppData + L"\\Mozilla", appData + L"\\Microsoft\\Windows\\Recent\\qv-preview",
              localAppData + L"\\CrashDumps", localAppData + L"\\ConnectedDevicesPlatform"})
            removeTestTree(folder);
        for (const std::wstring& file : {jumpList(), thumbnails()})
            ::DeleteFileW(file.c_str());
        for (const std::wstring& key :
             {kIe + L"\\IntelliForms", kIe + L"\\TabbedBrowsing", kExplorer + L"\\RunMRU",
              kExplorer + L"\\ComDlg32\\OpenSaveMRU", kExplorer + L"\\WordWheelQuery", kShellBags})
            ::SHDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
    }

    // Traces of files, folders, keys, values, database rows and a text edit, across options.
    void plantTraces() {
        const std::wstring chrome = localAppData + L"\\Google\\Chrome\\User Data\\Default";
        for (const wchar_t* name : {L"\\History", L"\\Cookies", L"\\Cache\\f_000001", L"\\Cache\\index"})
            writeTestFile(chrome + name, "chrome trace");
        createWebData(chrome + L"\\Web Data", WebDataLayout::Current);
        writeTestFile(profile + L"\\cookies.txt", "cookie");
        writeTestFile(profile + L"\\formhistory.sqlite", "forms");
        writeTestFile(profile + L"\\prefs.js",
                      "user_pref(\"browser.download.dir\", \"C:\\\\Downloads\");\nuser_pref(\"kept\", 1);\n");
        createPlaces(profile + L"\\places.sqlite", PlacesGeneration::Old);
        // Write-ahead logging: a plain read-only reader would create its shared-memory file.
        createPlaces(currentProfile() + L"\\places.sqlite", PlacesGeneration::Current);
        writeTestFile(appData + L"\\Opera\\Opera\\cookies4.dat", "opera cookie");
        makeTree(appData + L"\\Microsoft\\Windows\\Recent\\qv-preview",
                 {L"doc.lnk", L"deeper\\", L"deeper\\x.lnk"});
        const std::wstring skype = appData + L"\\Skype\\qv.account";
        makeTestFolders(skype);
        ASSERT_TRUE(execSql(skype + L"\\main.db", "CREATE TABLE Calls (id INTEGER PRIMARY KEY, name TEXT);"
                                                  "INSERT INTO Calls (name) VALUES ('a'),('b'),('c');"
                                                  "CREATE TABLE Chats (id INTEGER PRIMARY KEY, name TEXT);"
                                                  "INSERT INTO Chats (name) VALUES ('x'),('y');"));
        makeKeyWithValue(kIe + L"\\IntelliForms\\Storage1");
        makeKeyWithValue(kIe + L"\\TabbedBrowsing\\NewTabPage", L"MFV");
        makeKeyWithValue(kExplorer + L"\\RunMRU");
        makeKeyWithValue(kExplorer + L"\\ComDlg32\\OpenSaveMRU\\txt");
        makeKeyWithValue(kExplorer + L"\\ComDlg32\\OpenSaveMRU\\doc\\deep");
        makeKeyWithValue(kExplorer + L"\\ComDlg32\\OpenSaveMRU");
        // What Windows 7 and later keep.
        writeTestFile(jumpList(), "jump list");
        writeTestFile(thumbnails(), "thumbnails");
        writeTestFile(localAppData + L"\\CrashDumps\\editor.exe.12.dmp", "memory");
        makeKeyWithValue(kExplorer + L"\\WordWheelQuery", L"0");
        makeKeyWithValue(kShellBags + L"\\1\\Shell", L"Mode");
        makeTestFolders(localAppData + L"\\ConnectedDevicesPlatform\\L.user");
        ASSERT_TRUE(execSql(timeline(), "CREATE TABLE Activity (Id INTEGER PRIMARY KEY, AppId TEXT);"
                                        "INSERT INTO Activity (AppId) VALUES ('editor'),('viewer');"
                                        "CREATE TABLE Metadata (Key TEXT, Value TEXT);"
                                        "INSERT INTO Metadata VALUES ('k', 'v');"));
    }

    std::wstring jumpList() const {
        return appData + L"\\Microsoft\\Windows\\Recent\\AutomaticDestinations\\1b4dd67f29cb1962."
                         L"automaticDestinations-ms";
    }
    std::wstring thumbnails() const {
        return localAppData + L"\\Microsoft\\Windows\\Explorer\\thumbcache_96.db";
    }
    std::wstring timeline() const {
        return localAppData + L"\\ConnectedDevicesPlatform\\L.user\\ActivitiesCache.db";
    }
    const std::wstring kShellBags = L"Software\\Microsoft\\Windows\\Shell\\Bags";

    EffectReport preview() {
        PreviewProgress progress;
        EffectReport report;
        EXPECT_TRUE(runPreview(options, OptionSetGates(options), progress, report));
        return report;
    }

    EffectReport clean() {
        Cleaner cleaner(options);
        cleaner.systemEffects().setRecording(true);
        runDirectClean(cleaner, nullptr, [] { return true; });
        return cleaner.systemEffects().report();
    }

    std::wstring currentProfile() const { return appData + L"\\Mozilla\\Firefox\\Profiles\\qv.current"; }

    OptionSet options;
    std::wstring appData, localAppData, profile;
};

// What both the preview and the clean say about the things that can be compared one to one.
std::multiset<std::string> comparable(const EffectReport& report) {
    std::multiset<std::string> lines;
    for (const OptionEffects& option : report.options())
        for (const EffectItem& item : option.items) {
            if (item.staying() || item.kind == EffectKind::Other) continue;
            std::string line = std::to_string(static_cast<int>(item.kind)) + " " + item.what;
            if (item.kind == EffectKind::Key || item.kind == EffectKind::DatabaseRows)
                line += " keys/rows " + std::to_string(item.count) + " values " + std::to_string(item.values);
            if (item.kind == EffectKind::File) line += " " + std::to_string(item.bytes) + " bytes";
            lines.insert(option.option + ": " + line);
        }
    return lines;
}

bool lists(const EffectReport& report, EffectKind kind, const std::string& what, bool locked = false) {
    for (const OptionEffects& option : report.options())
        for (const EffectItem& item : option.items)
            if (item.kind == kind && item.what == what && item.staying() == locked) return true;
    return false;
}

TEST_F(Preview, ListsExactlyWhatTheCleanRemovesAndChangesNothing) {
    plantTraces();
    const PrefixSnapshot before = PrefixSnapshot::take();

    const EffectReport previewed = preview();

    EXPECT_EQ(differences(before, PrefixSnapshot::take()), std::vector<std::string>{});
    const std::string places = narrow(profile) + "\\places.sqlite";
    EXPECT_TRUE(lists(previewed, EffectKind::File, narrow(profile) + "\\cookies.txt"));
    EXPECT_TRUE(lists(previewed, EffectKind::DatabaseRows, places + " : moz_places"));
    EXPECT_TRUE(lists(previewed, EffectKind::DatabaseRows,
                      narrow(currentProfile()) + "\\places.sqlite : moz_places"));
    EXPECT_TRUE(
        lists(previewed, EffectKind::DatabaseRows, narrow(appData) + "\\Skype\\qv.account\\main.db : Calls"));
    const std::string webData = narrow(localAppData) + "\\Google\\Chrome\\User Data\\Default\\Web Data";
    for (const std::string& table : webDataSecretTables(WebDataLayout::Current))
        EXPECT_TRUE(lists(previewed, EffectKind::DatabaseRows, webData + " : " + table)) << table;
    EXPECT_TRUE(lists(previewed, EffectKind::TextEdit, narrow(profile) + "\\prefs.js"));
    EXPECT_TRUE(lists(previewed, EffectKind::Key, "HKCU\\" + narrow(kExplorer) + "\\RunMRU"));
    EXPECT_TRUE(
        lists(previewed, EffectKind::Value, "HKCU\\" + narrow(kIe) + "\\TabbedBrowsing\\NewTabPage\\ : MFV"));
    EXPECT_TRUE(lists(previewed, EffectKind::Key, "HKCU\\" + narrow(kIe) + "\\IntelliForms"));
    EXPECT_TRUE(lists(previewed, EffectKind::Folder,
                      narrow(appData) + "\\Microsoft\\Windows\\Recent\\qv-preview\\deeper"));
    for (const std::wstring& file :
         {jumpList(), thumbnails(), localAppData + L"\\CrashDumps\\editor.exe.12.dmp"})
        EXPECT_TRUE(lists(previewed, EffectKind::File, narrow(file))) << narrow(file);
    EXPECT_TRUE(lists(previewed, EffectKind::Key, "HKCU\\" + narrow(kExplorer) + "\\WordWheelQuery"));
    EXPECT_TRUE(lists(previewed, EffectKind::Key, "HKCU\\" + narrow(kShellBags)));
    EXPECT_TRUE(lists(previewed, EffectKind::DatabaseRows, narrow(timeline()) + " : Activity"));

    const EffectReport cleaned = clean();

    EXPECT_EQ(comparable(previewed), comparable(cleaned));
    EXPECT_EQ(describeTotals(previewed.total()), describeTotals(cleaned.total()));
    EXPECT_EQ(querySql(profile + L"\\places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), "0");
    EXPECT_EQ(querySql(widen(webData), "SELECT COUNT(*) FROM credit_cards"), "0");
    EXPECT_FALSE(pathExists(jumpList()));
    EXPECT_EQ(querySql(timeline(), "SELECT COUNT(*) FROM Activity"), "0");
    EXPECT_EQ(querySql(timeline(), "SELECT Value FROM Metadata"), "v");
}

// WinINet set up only its content container, as a program that cached one page leaves it: a
// preview of every Internet Explorer option with the rest of the set lists nothing from the cache
// and creates no history container; the prefix stays exactly as it was.
TEST_F(Preview, WithoutTheHistoryContainerThePreviewOfTheCacheCreatesNothing) {
    for (const char* name : {"ie.history", "ie.cache", "ie.cookies", "ie.historyIndexDat", "ie.cacheIndexDat",
                             "ie.cookiesIndexDat", "ie.downloads"})
        setOn(options, *findOption(name), true);
    const std::wstring container = specialFolder(CSIDL_HISTORY) + L"\\History.IE5";
    const std::wstring aside = specialFolder(CSIDL_HISTORY) + L"\\qv-aside.IE5";
    const bool had = pathExists(container);
    if (had) {
        ASSERT_TRUE(::MoveFileW(container.c_str(), aside.c_str()));
    }
    char name[MAX_PATH] = {};
    ASSERT_TRUE(::CreateUrlCacheEntryA("http://qv-preview.invalid/page", 0, "htm", name, 0));
    ::DeleteFileA(name);
    const std::wstring content = specialFolder(CSIDL_INTERNET_CACHE) + L"\\Content.IE5\\index.dat";
    ASSERT_TRUE(pathExists(content));
    const PrefixSnapshot before = PrefixSnapshot::take();

    const EffectReport previewed = preview();

    EXPECT_FALSE(pathExists(container + L"\\index.dat"));
    EXPECT_EQ(differences(before, PrefixSnapshot::take()), std::vector<std::string>{});
    for (const OptionEffects& option : previewed.options())
        for (const EffectItem& item : option.items)
            EXPECT_NE(item.kind, EffectKind::CacheEntry) << item.what;
    if (!pathExists(container) && had) ::MoveFileW(aside.c_str(), container.c_str());
}

// Held open without sharing, as a running browser holds its files: the preview says so, and the
// clean indeed leaves them.
TEST_F(Preview, FilesAndDatabasesInUseAreListedAsInUse) {
    plantTraces();
    const std::wstring cookies = localAppData + L"\\Google\\Chrome\\User Data\\Default\\Cookies";
    const std::wstring places = profile + L"\\places.sqlite";
    std::vector<HANDLE> held;
    for (const std::wstring& path : {cookies, places})
        held.push_back(
            ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    for (HANDLE handle : held)
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);

    const EffectReport previewed = preview();
    const EffectReport cleaned = clean();
    for (HANDLE handle : held)
        ::CloseHandle(handle);

    EXPECT_TRUE(lists(previewed, EffectKind::File, narrow(cookies), true));
    EXPECT_FALSE(lists(previewed, EffectKind::File, narrow(cookies)));
    EXPECT_TRUE(lists(previewed, EffectKind::DatabaseRows, narrow(places) + " : (the whole database)", true));
    EXPECT_FALSE(lists(cleaned, EffectKind::File, narrow(cookies)));
    EXPECT_TRUE(pathExists(cookies));
    EXPECT_GE(previewed.total().stayed, 2u);
    EXPECT_EQ(comparable(previewed), comparable(cleaned));
}

// 20,000 cache files, made by the test's fixture script: the preview lists them as it goes and
// stops at the next one once cancelled.
TEST_F(Preview, LargeCacheCanBeCancelled) {
    const std::wstring made = L"C:\\qv-large-cache\\Cache";
    const std::wstring cache = profile + L"\\Cache";
    makeTestFolders(profile);
    ASSERT_TRUE(::MoveFileW(made.c_str(), cache.c_str()));
    options.resetToDefaults();
    options.browser.cache = kBitFirefox;

    PreviewProgress progress;
    EffectReport report;
    bool finished = true;
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        finished = runPreview(options, OptionSetGates(options), progress, report);
        ended = true;
    });
    while (progress.items.load() < 100 && !ended)
        std::this_thread::yield();
    progress.cancel = true;
    worker.join();

    EXPECT_FALSE(finished);
    EXPECT_GE(report.total().files, 100u);
    EXPECT_LT(report.total().files, 20000u);
    EXPECT_TRUE(pathExists(cache + L"\\entry0"));
    EXPECT_TRUE(pathExists(cache + L"\\entry19999"));
    EXPECT_TRUE(::MoveFileW(cache.c_str(), made.c_str())); // removing 20,000 files here would take minutes
}

} // namespace
