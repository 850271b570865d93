// The keep list in Firefox's cookies database (in write-ahead-log mode, as Firefox leaves it), its
// site data (per-origin storage folders and the older DOM storage database) and the Netscape-format
// cookie file of its first versions and of the Mozilla suite: hosts not kept lose their cookies
// and site data, the kept ones stay byte for byte, extensions keep theirs, and the preview lists
// what the clean then removes.
#include "framework/Utf8.h"
#include "tests/cleaners/mozilla/MozillaTestProfiles.h"
#include "tests/support/CookieKeepFixture.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestDatabase.h"

#include <algorithm>

namespace {

const char kCookiesSchema[] =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA user_version=12;"
    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '', "
    "name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, "
    "creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0, "
    "sameSite INTEGER DEFAULT 0, rawSameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0, "
    "isPartitionedAttributeSet INTEGER DEFAULT 0, "
    "CONSTRAINT moz_uniqueid UNIQUE (name, host, path, originAttributes));";

const char kDomStorageSchema[] =
    "CREATE TABLE webappsstore2 (originAttributes TEXT, originKey TEXT, scope TEXT, key TEXT, value TEXT);"
    "CREATE UNIQUE INDEX origin_key_index ON webappsstore2(originAttributes, originKey, key);"
    "INSERT INTO webappsstore2 VALUES"
    "('','moc.elpmaxe.:https:443','','session','kept storage 1'),"
    "('^userContextId=2','moc.elpmaxe.liam.:https:443','','inbox','kept storage 2'),"
    "('','moc.elpmaxedab.:https:443','','uid','gone storage 1'),"
    "('','tset.rekcart.sda.:http:80','','uid','gone storage 2'),"
    "('','0b3c8e3e-1f5c-4a3e-9d1f-1d2c3b4a5e6f.:moz-extension','','state','extension storage');";

const char kCookieRow[] =
    "INSERT INTO moz_cookies (originAttributes,name,value,host,path,expiry,lastAccessed,creationTime,"
    "isSecure,isHttpOnly) VALUES('','$NAME','$VALUE','$HOST','/',2000000000,17000000000000$N,"
    "1700000000000000,1,0);";

std::string netscapeText(bool keptOnly) {
    std::string text = "# Netscape HTTP Cookie File\r\n# This is a generated file!  Do not edit.\r\n\r\n";
    for (std::size_t i = 0; i < kTestCookieHosts.size(); ++i)
        if (!keptOnly || kTestCookieHosts[i].kept)
            text += std::string(i % 2 ? "#HttpOnly_" : "") + kTestCookieHosts[i].host +
                    "\tTRUE\t/\tFALSE\t2000000000\t" + testCookieName(i) + "\t" + testCookieValue(i) + "\r\n";
    return text;
}

std::string rowsOf(const std::wstring& path, bool keptOnly) {
    return rowsOfTestHosts(path,
                           "SELECT id||quote(name)||quote(value)||quote(host)||lastAccessed FROM moz_cookies",
                           "host", keptOnly);
}

class FirefoxCookieKeep : public MozillaFamilyTest {
  protected:
    FirefoxCookieKeep() {
        put(firefoxRoot() + L"\\..\\profiles.ini",
            "[Profile0]\r\nName=default-release\r\nIsRelative=1\r\nPath=Profiles/a1b2c3d4.default-release\r\n"
            "Default=1\r\n\r\n[General]\r\nStartWithLastProfile=1\r\nVersion=2\r\n");
        put(profile_ + L"\\prefs.js", "// prefs");
        EXPECT_TRUE(execSql(cookies_, std::string(kCookiesSchema) + statementsForTestHosts(kCookieRow)));
        // What Firefox leaves beside its database between sessions.
        put(cookies_ + L"-wal", "");
        EXPECT_TRUE(execSql(profile_ + L"\\webappsstore.sqlite", kDomStorageSchema));
        put(profile_ + L"\\cookies.txt", netscapeText(false));
        for (const wchar_t* entry : kStorage)
            put(profile_ + L"\\storage\\default\\" + entry);
    }

    const std::wstring profile_ = firefoxRoot() + L"\\a1b2c3d4.default-release";
    const std::wstring cookies_ = profile_ + L"\\cookies.sqlite";
    static constexpr const wchar_t* kStorage[] = {
        L"https+++mail.example.com\\ls\\data.sqlite",
        L"http+++example.com^userContextId=2\\idb\\1234abc.sqlite",
        L"https+++tracker.test\\idb\\3647222921wleabcEoxlt-eengsairo.sqlite",
        L"https+++tracker.test\\.metadata-v2",
        L"https+++badexample.com+8080\\cache\\morgue\\12\\{a1}.final",
        L"moz-extension+++0b3c8e3e-1f5c-4a3e-9d1f-1d2c3b4a5e6f^userContextId=4294967295\\idb\\3647.sqlite",
        L"file++++C++Users+me+page.html\\ls\\data.sqlite",
    };
};

} // namespace

TEST_F(FirefoxCookieKeep, HostsNotKeptLoseTheirCookiesAndSiteDataAndTheKeptStayByteForByte) {
    const std::string kept = rowsOf(cookies_, true);
    ASSERT_NE("", kept);
    const CookieKeepList list = testKeepList();
    cleaner_.useCookieKeepList(&list);
    const StepReports reports = previewThenClean(cleaner_, CleanStep::FirefoxCookies);

    EXPECT_EQ(kept, rowsOf(cookies_, false));
    EXPECT_EQ("", readableTexts(cookies_, goneCookieTexts()));
    EXPECT_EQ("", readableTexts(cookies_ + L"-wal", goneCookieTexts()));
    EXPECT_EQ(
        "kept storage 1|kept storage 2|extension storage",
        querySql(profile_ + L"\\webappsstore.sqlite", "SELECT value FROM webappsstore2 ORDER BY rowid"));
    EXPECT_EQ("", readableTexts(profile_ + L"\\webappsstore.sqlite", {"gone storage 1", "gone storage 2"}));
    EXPECT_EQ(netscapeText(true), readTestFile(profile_ + L"\\cookies.txt"));

    const std::vector<std::string> storage = treeOf(profile_ + L"\\storage\\default");
    const std::vector<std::string> expectedStorage = {
        "file++++C++Users+me+page.html\\",
        "file++++C++Users+me+page.html\\ls\\",
        "file++++C++Users+me+page.html\\ls\\data.sqlite",
        "http+++example.com^userContextId=2\\",
        "http+++example.com^userContextId=2\\idb\\",
        "http+++example.com^userContextId=2\\idb\\1234abc.sqlite",
        "https+++mail.example.com\\",
        "https+++mail.example.com\\ls\\",
        "https+++mail.example.com\\ls\\data.sqlite",
        "moz-extension+++0b3c8e3e-1f5c-4a3e-9d1f-1d2c3b4a5e6f^userContextId=4294967295\\",
        "moz-extension+++0b3c8e3e-1f5c-4a3e-9d1f-1d2c3b4a5e6f^userContextId=4294967295\\idb\\",
        "moz-extension+++0b3c8e3e-1f5c-4a3e-9d1f-1d2c3b4a5e6f^userContextId=4294967295\\idb\\3647.sqlite"};
    EXPECT_EQ(expectedStorage, storage);

    expectSameTotals(reports);
    EXPECT_EQ(0u, reports.clean.stayed);
    // cookies.sqlite, webappsstore.sqlite, and the lines of cookies.txt
    EXPECT_EQ(6u + 2u + 6u, reports.clean.rows);
    const std::vector<std::string> hosts = {"ads.tracker.test 2/1 goes",     "badexample.com 2/2 goes",
                                            "example.co 2/0 goes",           "example.com 4/2 kept",
                                            "example.com.evil.net 2/0 goes", "mail.example.com 4/2 kept",
                                            "online.bank.test 2/0 kept",     "tracker.test 2/1 goes",
                                            "www.example.com 2/0 kept",      "xbank.test 2/0 goes"};
    EXPECT_EQ(hosts, hostLines(reports.cleanItems));
}

TEST_F(FirefoxCookieKeep, WithAnEmptyListTheCookieFilesGoWholeAndEveryWebOriginsSiteData) {
    // The whole database goes with its companions, which a preview does not list: it cannot tell
    // whether the database would stay and keep them.
    ::DeleteFileW((cookies_ + L"-wal").c_str());
    const CookieKeepList empty;
    cleaner_.useCookieKeepList(&empty);
    const StepReports reports = previewThenClean(cleaner_, CleanStep::FirefoxCookies);
    EXPECT_FALSE(pathExists(cookies_));
    EXPECT_FALSE(pathExists(profile_ + L"\\cookies.txt"));
    EXPECT_EQ("extension storage",
              querySql(profile_ + L"\\webappsstore.sqlite", "SELECT value FROM webappsstore2"));
    const std::vector<std::string> storage = treeOf(profile_ + L"\\storage\\default");
    EXPECT_EQ(6u, storage.size()); // the extension's and the file's folders, three entries each
    expectSameTotals(reports);
}

// The Mozilla suite and Netscape keep the Netscape format alone: the lines of hosts not kept go,
// and the file is replaced whole. A file with a second name stays as it is, both names: replacing
// one name would leave the other with every cookie.
TEST_F(FirefoxCookieKeep, TheSuitesCookieFilesLoseTheLinesOfHostsNotKeptUnlessTheFileHasASecondName) {
    const std::wstring mozilla = mozillaRoot() + L"\\default\\ab12cd34.slt\\cookies.txt";
    const std::wstring netscape = netscapeRoot() + L"\\default\\ef56gh78.slt\\cookies.txt";
    const std::wstring twin = outside() + L"\\cookies backup.txt";
    put(mozilla, netscapeText(false));
    put(netscape, netscapeText(false));
    ASSERT_TRUE(::CreateHardLinkW(twin.c_str(), netscape.c_str(), nullptr));
    const CookieKeepList list = testKeepList();
    cleaner_.useCookieKeepList(&list);
    for (const CleanStep step : {CleanStep::MozillaCookies, CleanStep::NetscapeCookies}) {
        const StepReports reports = previewThenClean(cleaner_, step);
        expectSameTotals(reports);
        EXPECT_EQ(step == CleanStep::NetscapeCookies ? 1u : 0u, reports.clean.stayed);
    }
    EXPECT_EQ(netscapeText(true), readTestFile(mozilla));
    EXPECT_EQ(netscapeText(false), readTestFile(netscape));
    EXPECT_EQ(netscapeText(false), readTestFile(twin));
}
