// The keep list in the Chromium browsers' cookie databases of both layouts and in their site data:
// the rows and origins of hosts not kept go, the kept ones stay byte for byte, the extensions'
// storage is never touched, and the preview lists what the clean then removes.
#include "tests/cleaners/others/BrowserFixture.h"

#include "framework/Utf8.h"
#include "options/CookieKeepFile.h"
#include "tests/support/CookieKeepFixture.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

#include <algorithm>
#include <memory>

namespace {

// The cookies table as Chrome writes it today (in Network\Cookies) and as it wrote it up to 2021
// (in the profile, "Cookies").
const char kCurrentSchema[] =
    "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
    "INSERT INTO meta VALUES('version','21');"
    "CREATE TABLE cookies(creation_utc INTEGER NOT NULL,host_key TEXT NOT NULL,top_frame_site_key TEXT NOT "
    "NULL,name TEXT NOT NULL,value TEXT NOT NULL,encrypted_value BLOB NOT NULL,path TEXT NOT "
    "NULL,expires_utc "
    "INTEGER NOT NULL,is_secure INTEGER NOT NULL,is_httponly INTEGER NOT NULL,last_access_utc INTEGER NOT "
    "NULL,has_expires INTEGER NOT NULL,is_persistent INTEGER NOT NULL,priority INTEGER NOT NULL,samesite "
    "INTEGER NOT NULL,source_scheme INTEGER NOT NULL,source_port INTEGER NOT NULL,last_update_utc INTEGER "
    "NOT "
    "NULL,source_type INTEGER NOT NULL,has_cross_site_ancestor INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX cookies_unique_index ON cookies(host_key, top_frame_site_key, "
    "has_cross_site_ancestor, name, path, source_scheme, source_port);";
const char kOldSchema[] =
    "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
    "CREATE TABLE cookies (creation_utc INTEGER NOT NULL UNIQUE PRIMARY KEY,host_key TEXT NOT NULL,name TEXT "
    "NOT NULL,value TEXT NOT NULL,path TEXT NOT NULL,expires_utc INTEGER NOT NULL,secure INTEGER NOT "
    "NULL,httponly INTEGER NOT NULL,last_access_utc INTEGER NOT NULL,has_expires INTEGER NOT NULL DEFAULT "
    "1,persistent INTEGER NOT NULL DEFAULT 1,priority INTEGER NOT NULL DEFAULT 1,encrypted_value BLOB "
    "DEFAULT '',firstpartyonly INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX domain ON cookies(host_key);";

const char kCurrentRow[] =
    "INSERT INTO cookies "
    "VALUES(133500000000000$N,'$HOST','','$NAME','','v10$VALUE','/',13400000000000000,1,1,"
    "13350000000000000,1,1,1,0,2,443,13350000000000000,0,0);";
const char kOldRow[] =
    "INSERT INTO cookies (creation_utc,host_key,name,value,path,expires_utc,secure,httponly,"
    "last_access_utc) VALUES(130000000000000$N,'$HOST','$NAME','$VALUE','/',13400000000000000,0,0,0);";

// Every column that matters of every row, in order; of the kept hosts only with `keptOnly`.
std::string rowsOf(const std::wstring& path, bool keptOnly) {
    return rowsOfTestHosts(
        path,
        "SELECT quote(host_key)||quote(name)||quote(value)||hex(encrypted_value)||creation_utc "
        "FROM cookies",
        "host_key", keptOnly);
}

const char kWebSqlSchema[] =
    "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
    "CREATE TABLE Databases (id INTEGER PRIMARY KEY AUTOINCREMENT, origin TEXT NOT NULL, name TEXT NOT NULL, "
    "description TEXT NOT NULL, estimated_size INTEGER NOT NULL);"
    "CREATE INDEX origin_index ON Databases (origin);"
    "CREATE UNIQUE INDEX unique_index ON Databases (origin, name);"
    "INSERT INTO Databases (origin,name,description,estimated_size) VALUES"
    "('https_www.example.com_0','mail','kept db',1024),"
    "('https_tracker.test_0','trk','gone db',1024),"
    "('http_badexample.com_8080','bad','gone db',1024),"
    "('chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0','ext','extension db',1024);";

class ChromiumCookieKeep : public BrowserFixture {
  protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        makeTree(userData_, {L"Local State"});
        makeTree(profile_, {L"Preferences", L"Network\\"});
        ASSERT_TRUE(execSql(current_, std::string(kCurrentSchema) + statementsForTestHosts(kCurrentRow)));
        ASSERT_TRUE(execSql(old_, std::string(kOldSchema) + statementsForTestHosts(kOldRow)));
        makeTree(profile_, siteData_);
        ASSERT_TRUE(execSql(profile_ + L"\\databases\\Databases.db", kWebSqlSchema));
    }

    const std::wstring userData_ = localAppData() + L"\\Google\\Chrome\\User Data";
    const std::wstring profile_ = userData_ + L"\\Default";
    const std::wstring current_ = profile_ + L"\\Network\\Cookies";
    const std::wstring old_ = profile_ + L"\\Cookies";
    const std::vector<std::wstring> siteData_ = {
        L"IndexedDB\\",
        L"IndexedDB\\https_mail.example.com_0.indexeddb.leveldb\\",
        L"IndexedDB\\https_mail.example.com_0.indexeddb.leveldb\\CURRENT",
        L"IndexedDB\\https_tracker.test_0.indexeddb.leveldb\\",
        L"IndexedDB\\https_tracker.test_0.indexeddb.leveldb\\000003.log",
        L"IndexedDB\\https_tracker.test_0.indexeddb.blob\\",
        L"IndexedDB\\https_tracker.test_0.indexeddb.blob\\1\\",
        L"IndexedDB\\https_tracker.test_0.indexeddb.blob\\1\\00\\",
        L"IndexedDB\\https_tracker.test_0.indexeddb.blob\\1\\00\\3",
        L"IndexedDB\\http_badexample.com_8080.indexeddb.leveldb\\",
        L"IndexedDB\\http_badexample.com_8080.indexeddb.leveldb\\CURRENT",
        L"IndexedDB\\chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0.indexeddb.leveldb\\",
        L"IndexedDB\\chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0.indexeddb.leveldb\\CURRENT",
        L"File System\\",
        L"File System\\https_online.bank.test_0\\",
        L"File System\\https_online.bank.test_0\\Persistent\\",
        L"File System\\https_online.bank.test_0\\Persistent\\statement.pdf",
        L"File System\\https_tracker.test_0\\",
        L"File System\\https_tracker.test_0\\Temporary\\",
        L"File System\\https_tracker.test_0\\Temporary\\id",
        L"File System\\Origins\\",
        L"File System\\Origins\\CURRENT",
        L"File System\\000\\",
        L"File System\\000\\p\\",
        L"File System\\000\\p\\00\\",
        L"File System\\000\\p\\00\\00000000",
        L"databases\\",
        L"databases\\https_www.example.com_0\\",
        L"databases\\https_www.example.com_0\\1",
        L"databases\\https_tracker.test_0\\",
        L"databases\\https_tracker.test_0\\2",
        L"databases\\chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0\\",
        L"databases\\chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0\\3",
    };
};

std::set<std::string> without(std::vector<std::string> tree, const std::set<std::string>& removed) {
    std::set<std::string> rest(tree.begin(), tree.end());
    for (const std::string& entry : removed)
        EXPECT_EQ(1u, rest.erase(entry)) << entry;
    return rest;
}

} // namespace

TEST_F(ChromiumCookieKeep, HostsNotKeptLoseTheirRowsAndSiteDataAndTheKeptStayByteForByte) {
    const std::string keptCurrent = rowsOf(current_, true);
    const std::string keptOld = rowsOf(old_, true);
    ASSERT_NE("", keptCurrent);
    const std::vector<std::string> before = treeOf(profile_);

    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    const CookieKeepList list = testKeepList();
    cleaner.useCookieKeepList(&list);
    const CleanStep step = chromiumStep("chrome", ChromiumItem::Cookies);
    const StepReports reports = previewThenClean(cleaner, step);

    EXPECT_EQ(keptCurrent, rowsOf(current_, false));
    EXPECT_EQ(keptOld, rowsOf(old_, false));
    for (const std::wstring& path : {current_, old_})
        EXPECT_EQ("", readableTexts(path, goneCookieTexts())) << narrow(path);
    EXPECT_EQ("https_www.example.com_0|chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0",
              querySql(profile_ + L"\\databases\\Databases.db", "SELECT origin FROM Databases ORDER BY id"));
    EXPECT_EQ("", readableTexts(profile_ + L"\\databases\\Databases.db", {"gone db"}));

    const std::set<std::string> removed = {
        "IndexedDB\\https_tracker.test_0.indexeddb.leveldb\\",
        "IndexedDB\\https_tracker.test_0.indexeddb.leveldb\\000003.log",
        "IndexedDB\\https_tracker.test_0.indexeddb.blob\\",
        "IndexedDB\\https_tracker.test_0.indexeddb.blob\\1\\",
        "IndexedDB\\https_tracker.test_0.indexeddb.blob\\1\\00\\",
        "IndexedDB\\https_tracker.test_0.indexeddb.blob\\1\\00\\3",
        "IndexedDB\\http_badexample.com_8080.indexeddb.leveldb\\",
        "IndexedDB\\http_badexample.com_8080.indexeddb.leveldb\\CURRENT",
        "File System\\https_tracker.test_0\\",
        "File System\\https_tracker.test_0\\Temporary\\",
        "File System\\https_tracker.test_0\\Temporary\\id",
        "databases\\https_tracker.test_0\\",
        "databases\\https_tracker.test_0\\2",
    };
    const std::vector<std::string> after = treeOf(profile_);
    const std::set<std::string> expected = without(before, removed);
    EXPECT_EQ(expected, std::set<std::string>(after.begin(), after.end()));

    expectSameTotals(reports);
    EXPECT_EQ(0u, reports.clean.stayed);
    EXPECT_EQ(2 * 6u + 2u, reports.clean.rows); // six hosts not kept in each database, two web origins
    const std::vector<std::string> hosts = {"ads.tracker.test 2/0 goes",     "badexample.com 2/2 goes",
                                            "example.co 2/0 goes",           "example.com 4/0 kept",
                                            "example.com.evil.net 2/0 goes", "mail.example.com 4/1 kept",
                                            "online.bank.test 2/1 kept",     "tracker.test 2/5 goes",
                                            "www.example.com 2/2 kept",      "xbank.test 2/0 goes"};
    EXPECT_EQ(hosts, hostLines(reports.cleanItems));
}

// An empty list takes each cookie database whole, as without a list, and still names its hosts;
// the site data of every web origin goes and the extensions' stays.
TEST_F(ChromiumCookieKeep, WithAnEmptyListTheDatabasesGoWholeAndTheirHostsAreListed) {
    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    const CookieKeepList empty;
    cleaner.useCookieKeepList(&empty);
    const StepReports reports = previewThenClean(cleaner, chromiumStep("chrome", ChromiumItem::Cookies));
    EXPECT_FALSE(pathExists(current_));
    EXPECT_FALSE(pathExists(old_));
    EXPECT_TRUE(pathExists(profile_ + L"\\IndexedDB\\chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0."
                                      L"indexeddb.leveldb\\CURRENT"));
    EXPECT_FALSE(pathExists(profile_ + L"\\IndexedDB\\https_mail.example.com_0.indexeddb.leveldb"));
    EXPECT_EQ("chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0",
              querySql(profile_ + L"\\databases\\Databases.db", "SELECT origin FROM Databases"));
    expectSameTotals(reports);
    const std::vector<std::string> hosts = hostLines(reports.cleanItems);
    EXPECT_NE(hosts.end(), std::find(hosts.begin(), hosts.end(), "example.com 4/0 goes"));
    EXPECT_NE(hosts.end(), std::find(hosts.begin(), hosts.end(), "tracker.test 2/5 goes"));
}

// A keep file that cannot be used, broken or unreadable, may name hosts the user keeps: nothing
// goes, and the report says the cookies were skipped.
TEST_F(ChromiumCookieKeep, ABrokenOrUnreadableKeepFileRemovesNothingAndSaysSo) {
    ScratchFolder program;
    const std::wstring keepFile = program.wide() + L"\\cookies-to-keep.txt";
    for (const bool locked : {false, true}) {
        writeTestFile(keepFile, locked ? "example.com\r\n" : "example.com\r\nnot a host!\r\n");
        std::unique_ptr<LockedFile> lock(locked ? new LockedFile(keepFile) : nullptr);
        OptionSet options;
        options.resetToDefaults();
        options.programFolder = program.utf8();
        Cleaner cleaner(options);
        cleaner.systemEffects().setUnattended(true);
        const std::vector<std::string> before = treeOf(profile_);
        const std::string rows = rowsOf(current_, false);
        const StepReports reports = previewThenClean(cleaner, chromiumStep("chrome", ChromiumItem::Cookies));
        EXPECT_EQ(before, treeOf(profile_)) << locked;
        EXPECT_EQ(rows, rowsOf(current_, false)) << locked;
        EXPECT_EQ(0u, reports.clean.rows + reports.clean.files + reports.clean.folders) << locked;
        for (const std::vector<EffectItem>* items : {&reports.previewItems, &reports.cleanItems}) {
            ASSERT_EQ(1u, items->size()) << locked;
            EXPECT_EQ(0u, items->front().stays.rfind("skipped: ", 0)) << items->front().stays;
        }
    }
}
