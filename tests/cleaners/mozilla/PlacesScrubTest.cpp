#include "cleaners/browsers/mozilla/FirefoxPlacesStatements.h"
#include "engine/stores/StoreScrub.h"
#include "framework/Utf8.h"
#include "tests/cleaners/mozilla/MozillaTestProfiles.h"
#include "tests/cleaners/mozilla/PlacesDatabases.h"

#include <sqlite3.h>

namespace {

const PlacesGeneration kGenerations[] = {PlacesGeneration::Old, PlacesGeneration::Current};
const char kSpaces[] = "                                "; // 32

const char kUrls[] = "SELECT url FROM moz_places ORDER BY id";
const char kTitles[] = "SELECT title FROM moz_places ORDER BY id";
const char kVisits[] = "SELECT count(*) FROM moz_historyvisits";
const char kBookmarks[] = "SELECT count(*) FROM moz_bookmarks";

std::string readableRemovedTexts(const std::wstring& path) {
    return readableTexts(path, kRemovedTexts);
}

void expectHistoryGoneAndBookmarksKept(const std::wstring& places, PlacesGeneration generation) {
    const char* name = nameOf(generation);
    EXPECT_EQ(querySql(places, kUrls), kKeptAddresses[0] + "|" + kKeptAddresses[1]) << name;
    EXPECT_EQ(querySql(places, kTitles), "Kept bookmark|Most visited") << name;
    EXPECT_EQ(querySql(places, kVisits), "0") << name;
    EXPECT_EQ(querySql(places, kBookmarks), "3") << name;
    if (generation == PlacesGeneration::Old) {
        EXPECT_EQ(querySql(places, "SELECT url FROM moz_favicons"), "http://bookmarked.example/favicon.ico");
    }
}

} // namespace

TEST_F(MozillaFamilyTest, FirefoxHistoryScrubsPlacesSoThatRemovedHistoryCannotBeReadInTheFile) {
    for (const PlacesGeneration generation : kGenerations) {
        const char* name = nameOf(generation);
        const std::wstring profile = firefoxRoot() + L"\\k3x9a1b2.default";
        const std::wstring places = profile + L"\\places.sqlite";
        const std::wstring favicons = profile + L"\\favicons.sqlite";
        createPlaces(places, generation);

        run(CleanStep::FirefoxHistory);

        // The database files alone hold everything: no log or journal is left beside them.
        for (const std::wstring& database : {places, favicons}) {
            EXPECT_FALSE(pathExists(database + L"-wal")) << name;
            EXPECT_FALSE(pathExists(database + L"-journal")) << name;
        }
        EXPECT_EQ(readableRemovedTexts(places), "") << name;
        // The raw search does find what is still there.
        EXPECT_NE(readTestFile(places).find(kKeptAddresses[0]), std::string::npos) << name;
        expectHistoryGoneAndBookmarksKept(places, generation);
        if (generation == PlacesGeneration::Current) {
            EXPECT_EQ(readableRemovedTexts(favicons), "");
            EXPECT_EQ(querySql(favicons, "SELECT page_url FROM moz_pages_w_icons"), kKeptAddresses[0]);
            EXPECT_EQ(querySql(favicons, "SELECT page_id || '-' || icon_id FROM moz_icons_to_pages"), "1-1");
            // The page's own icon, and its site's root icon while the site keeps a place.
            EXPECT_EQ(querySql(favicons, "SELECT icon_url FROM moz_icons ORDER BY id"),
                      "http://bookmarked.example/kept-icon.png|http://bookmarked.example/favicon.ico");
            EXPECT_EQ(querySql(places, "SELECT host FROM moz_origins"), "bookmarked.example");
            EXPECT_EQ(querySql(places, "SELECT count(*) FROM moz_inputhistory"), "0");
            EXPECT_EQ(querySql(places, "SELECT content FROM moz_annos ORDER BY id"),
                      "file:///C:/Users/me/Downloads/kept-download.pdf|kept annotation");
            EXPECT_EQ(querySql(places, "SELECT count(*) FROM moz_places_metadata"), "0");
            EXPECT_EQ(querySql(places, "SELECT count(*) FROM moz_places_metadata_search_queries"), "0");
            // The bookmarked page no longer tells when and how often it was visited.
            EXPECT_EQ(querySql(places,
                               "SELECT visit_count || '|' || ifnull(last_visit_date, 'none') || '|' || typed"
                               " FROM moz_places WHERE id=1"),
                      "0|none|0");
        }
        removeTestTree(profile);
    }
}

// Why the scrub switches secure delete on: the statements alone, run by a plain connection, remove
// the rows, yet the removed addresses and titles stay in the database file's free space.
TEST_F(MozillaFamilyTest, PlacesStatementsWithoutSecureDeleteLeaveRemovedHistoryInTheFile) {
    for (const PlacesGeneration generation : kGenerations) {
        const std::wstring places = firefoxRoot() + L"\\p\\places.sqlite";
        createPlaces(places, generation);
        for (const ScrubStatement& statement : kFirefoxPlacesStatements) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(narrow(places).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                      SQLITE_OK);
            sqlite3_exec(db, statementSql(statement).c_str(), nullptr, nullptr,
                         nullptr); // some fail, as in a scrub
            sqlite3_close(db);
        }
        EXPECT_FALSE(pathExists(places + L"-wal")) << nameOf(generation);
        EXPECT_NE(readableRemovedTexts(places), "") << nameOf(generation);
        expectHistoryGoneAndBookmarksKept(places, generation);
        removeTestTree(firefoxRoot() + L"\\p");
    }
}

// The statements write their texts in double quotes: only an SQLite that takes double-quoted
// strings as literals (where no column has that name) runs them at all. On the older schema the
// blanking works only when a single place is affected; with more, its unique addresses refuse it.
TEST_F(MozillaFamilyTest, PlacesStatementsBlankTheTextsOfASinglePlace) {
    const std::wstring places = firefoxRoot() + L"\\p\\places.sqlite";
    createPlaces(places, PlacesGeneration::Old);
    ASSERT_TRUE(
        execSql(places, "DELETE FROM moz_places WHERE id IN (4, 5); DELETE FROM moz_favicons WHERE id=3"));

    scrubSqliteStore(narrow(places), {kFirefoxPlacesStatements[0], kFirefoxPlacesStatements[2]});

    const std::string blank = kSpaces;
    EXPECT_EQ(querySql(places, "SELECT url || '|' || data FROM moz_favicons WHERE id=2"),
              blank + "|" + blank);
    EXPECT_EQ(querySql(places, "SELECT url || '|' || title || '|' || rev_host FROM moz_places WHERE id=3"),
              blank + "|" + blank + "|" + blank);
    EXPECT_EQ(querySql(places, "SELECT url FROM moz_places WHERE id=1"), kKeptAddresses[0]);
}

TEST_F(MozillaFamilyTest, FirefoxHistoryWithBookmarksRemovesPlacesWholeAndRunsNoSql) {
    options_.browser.bookmarks |= kBitFirefox;
    const std::wstring profile = firefoxRoot() + L"\\k3x9a1b2.default";
    const std::wstring removed = profile + L"\\places.sqlite";
    const std::wstring held = profile + L"\\older\\places.sqlite";
    createPlaces(removed, PlacesGeneration::Current);
    createPlaces(held, PlacesGeneration::Old);
    const std::string heldContent = readTestFile(held);
    // The owner's open connection keeps the file from being deleted, not from being written.
    sqlite3* owner = nullptr;
    ASSERT_EQ(sqlite3_open_v2(narrow(held).c_str(), &owner, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(owner, "SELECT count(*) FROM moz_places", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::wstring backups = profile + L"\\bookmarkbackups";
    put(backups + L"\\bookmarks-2009-05-01.json");
    put(backups + L"\\bookmarks-2009-05-02.json");
    put(backups + L"\\other-bookmarks-2009.json");
    put(profile + L"\\older\\bookmarkbackups\\bookmarks-2008-01-01.json");
    put(profile + L"\\bookmarks.html");

    run(CleanStep::FirefoxHistory);

    EXPECT_FALSE(pathExists(removed));
    EXPECT_FALSE(pathExists(profile + L"\\favicons.sqlite"));
    EXPECT_EQ(readTestFile(held), heldContent);
    sqlite3_close(owner);
    EXPECT_EQ(querySql(held, kVisits), "6");
    EXPECT_FALSE(pathExists(backups + L"\\bookmarks-2009-05-01.json"));
    EXPECT_FALSE(pathExists(backups + L"\\bookmarks-2009-05-02.json"));
    EXPECT_FALSE(pathExists(profile + L"\\older\\bookmarkbackups\\bookmarks-2008-01-01.json"));
    EXPECT_TRUE(pathExists(backups + L"\\other-bookmarks-2009.json"));
    EXPECT_TRUE(pathExists(profile + L"\\bookmarks.html"));

    // Without the bookmarks option the same held database is scrubbed and the backups stay.
    put(backups + L"\\bookmarks-2009-05-03.json");
    ASSERT_EQ(sqlite3_open_v2(narrow(held).c_str(), &owner, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    options_.browser.bookmarks &= ~kBitFirefox;
    run(CleanStep::FirefoxHistory);
    sqlite3_close(owner);
    expectHistoryGoneAndBookmarksKept(held, PlacesGeneration::Old);
    EXPECT_TRUE(pathExists(backups + L"\\bookmarks-2009-05-03.json"));
}

TEST_F(MozillaFamilyTest, FirefoxPurgeCompactsThePlacesOfEachProfile) {
    const std::wstring profile = firefoxRoot() + L"\\k3x9a1b2.default";
    const std::wstring places = profile + L"\\places.sqlite";
    const std::wstring deeper = profile + L"\\older\\places.sqlite";
    for (const std::wstring& path : {places, deeper}) {
        createPlaces(path, PlacesGeneration::Old);
        ASSERT_TRUE(execSql(path,
                            "CREATE TABLE filler (a BLOB); INSERT INTO filler VALUES (zeroblob(200000));"
                            "DROP TABLE filler"));
        ASSERT_NE(querySql(path, "PRAGMA freelist_count"), "0");
    }
    const std::wstring notADatabase = firefoxRoot() + L"\\other\\places.sqlite";
    put(notADatabase, "not a database");

    run(CleanStep::FirefoxPurgeDeleted);

    EXPECT_EQ(querySql(places, "PRAGMA freelist_count"), "0");
    EXPECT_EQ(querySql(places, kVisits), "6");
    EXPECT_NE(querySql(deeper, "PRAGMA freelist_count"), "0"); // only the profiles' own databases
    EXPECT_EQ(readTestFile(notADatabase), "not a database");
}

// Later versions keep the download list in places: the downloads option takes it out and leaves
// the history, a page visited before its download included.
TEST_F(MozillaFamilyTest, FirefoxDownloadsTakeTheDownloadListOutOfPlacesAndLeaveTheHistory) {
    const std::wstring profile = firefoxRoot() + L"\\k3x9a1b2.default";
    const std::wstring places = profile + L"\\places.sqlite";
    createPlaces(places, PlacesGeneration::Current);

    run(CleanStep::FirefoxDownloads);

    EXPECT_EQ(querySql(places, "SELECT id FROM moz_places ORDER BY id"), "1|2|3|4|5");
    EXPECT_EQ(querySql(places, "SELECT count(*) FROM moz_historyvisits WHERE visit_type=7"), "0");
    EXPECT_EQ(querySql(places, "SELECT count(*) FROM moz_historyvisits"), "6");
    EXPECT_EQ(querySql(places, "SELECT content FROM moz_annos"), "kept annotation");
    EXPECT_EQ(querySql(places, "SELECT host FROM moz_origins ORDER BY id"),
              "bookmarked.example|history-one.example|history-two.example|history-three.example");
    EXPECT_EQ(querySql(places, "SELECT count(*) FROM moz_inputhistory"), "2");
    EXPECT_EQ(readableTexts(places, {"secret-download.zip", "files.example", "secret-download.pdf",
                                     "kept-download.pdf"}),
              "");
    EXPECT_EQ(readableTexts(places, {"http://history-one.example/secret-path-one"}),
              "[http://history-one.example/secret-path-one]");
}
