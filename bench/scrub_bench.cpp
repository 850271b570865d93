// The places scrub on a places database of its era (100,000 places, 300,000 visits):
//   scrub_bench make <file>        builds the database, for the bench script to copy
//   scrub_bench task               runs the firefox.history task on the profiles it finds, as the
//                                  program does, and prints "seconds <x>"
//   scrub_bench statements <file>  scrubs the file, printing "statement <n> <seconds>" for each
//                                  statement, then checks that the scrub removed what it should
//   scrub_bench check <file>       only the check; fails when the history is still there
#include "cleaners/CleanTaskList.h"
#include "cleaners/browsers/mozilla/FirefoxPlacesStatements.h"
#include "engine/run/Cleaner.h"
#include "engine/stores/StoreScrub.h"
#include "options/OptionSet.h"
#include "framework/Utf8.h"

#include <windows.h>

#include <shellapi.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kPlaces = 100000;
constexpr int kVisitsPerPlace = 3;
constexpr int kHosts = 5000;       // one favicon per host
constexpr int kBookmarkEvery = 50; // bookmarked places keep their rows
constexpr int kQueryPlaces = 20;   // "place:" entries, half of them bookmarked
constexpr int kFaviconBytes = 700;

const char kSchema[] = R"(
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR,
  visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL,
  favicon_id INTEGER, frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER);
CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER, visit_date INTEGER,
  visit_type INTEGER, session INTEGER);
CREATE TABLE moz_inputhistory (place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, use_count INTEGER,
  PRIMARY KEY (place_id, input));
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,
  position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER, lastModified INTEGER);
CREATE TABLE moz_bookmarks_roots (root_name VARCHAR(16) UNIQUE, folder_id INTEGER);
CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE);
CREATE TABLE moz_favicons (id INTEGER PRIMARY KEY, url LONGVARCHAR UNIQUE, data BLOB, mime_type VARCHAR(32),
  expiration LONG);
CREATE TABLE moz_anno_attributes (id INTEGER PRIMARY KEY, name VARCHAR(32) UNIQUE NOT NULL);
CREATE TABLE moz_annos (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, anno_attribute_id INTEGER,
  mime_type VARCHAR(32) DEFAULT NULL, content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration INTEGER DEFAULT 0,
  type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT 0);
CREATE TABLE moz_items_annos (id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL, anno_attribute_id INTEGER,
  mime_type VARCHAR(32) DEFAULT NULL, content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration INTEGER DEFAULT 0,
  type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT 0);
CREATE UNIQUE INDEX moz_places_url_uniqueindex ON moz_places (url);
CREATE INDEX moz_places_faviconindex ON moz_places (favicon_id);
CREATE INDEX moz_places_hostindex ON moz_places (rev_host);
CREATE INDEX moz_places_visitcount ON moz_places (visit_count);
CREATE INDEX moz_places_frecencyindex ON moz_places (frecency);
CREATE INDEX moz_places_lastvisitdateindex ON moz_places (last_visit_date);
CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, visit_date);
CREATE INDEX moz_historyvisits_fromindex ON moz_historyvisits (from_visit);
CREATE INDEX moz_historyvisits_dateindex ON moz_historyvisits (visit_date);
CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);
CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);
CREATE INDEX moz_bookmarks_itemlastmodifiedindex ON moz_bookmarks (fk, lastModified);
CREATE UNIQUE INDEX moz_annos_placeattributeindex ON moz_annos (place_id, anno_attribute_id);
CREATE UNIQUE INDEX moz_items_annos_itemattributeindex ON moz_items_annos (item_id, anno_attribute_id);
CREATE TRIGGER moz_bookmarks_beforedelete_v1_trigger BEFORE DELETE ON moz_bookmarks FOR EACH ROW
  WHEN OLD.keyword_id NOT NULL BEGIN DELETE FROM moz_keywords WHERE id = OLD.keyword_id AND NOT EXISTS
  (SELECT id FROM moz_bookmarks WHERE keyword_id = OLD.keyword_id AND id <> OLD.id LIMIT 1); END;
PRAGMA user_version = 10;
INSERT INTO moz_bookmarks (id, type, parent, position, title) VALUES
  (1, 2, 0, 0, ''), (2, 2, 1, 0, 'Bookmarks Menu'), (3, 2, 1, 1, 'Bookmarks Toolbar'), (4, 2, 1, 2, 'Tags'),
  (5, 2, 1, 3, 'Unsorted Bookmarks');
INSERT INTO moz_bookmarks_roots VALUES ('places', 1), ('menu', 2), ('toolbar', 3), ('tags', 4), ('unfiled', 5);
INSERT INTO moz_anno_attributes (id, name) VALUES (1, 'bookmarkProperties/description'),
  (2, 'URIProperties/characterSet');
INSERT INTO moz_keywords (keyword) VALUES ('wiki'), ('news'), ('maps');
)";

// Stops the program with SQLite's message: a half-built database would time nothing useful.
void check(sqlite3* db, int result, const char* what) {
    if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return;
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
}

class Insert {
  public:
    Insert(sqlite3* db, const char* sql) : db_(db) {
        check(db, sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr), sql);
    }
    ~Insert() { sqlite3_finalize(statement_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& integer(int index, sqlite3_int64 value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    Insert& text(int index, const std::string& value) {
        sqlite3_bind_text(statement_, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& blob(int index, const std::string& value) {
        sqlite3_bind_blob(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void run() {
        check(db_, sqlite3_step(statement_), sqlite3_sql(statement_));
        sqlite3_reset(statement_);
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

std::string host(int place) {
    return "www.site" + std::to_string(place % kHosts) + ".example";
}

void fillPlaces(sqlite3* db) {
    constexpr sqlite3_int64 kFirstVisit =
        1262304000000000; // microseconds since 1970, as the browser keeps them
    const std::string icon(kFaviconBytes, '\x89');
    Insert favicon(
        db,
        "INSERT INTO moz_favicons (id, url, data, mime_type, expiration) VALUES (?, ?, ?, 'image/png', ?)");
    for (int h = 0; h < kHosts; ++h)
        favicon.integer(1, h + 1)
            .text(2, "http://www.site" + std::to_string(h) + ".example/favicon.ico")
            .blob(3, icon)
            .integer(4, kFirstVisit + h)
            .run();

    Insert place(db,
                 "INSERT INTO moz_places (id, url, title, rev_host, visit_count, typed, favicon_id, frecency,"
                 " last_visit_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Insert visit(db,
                 "INSERT INTO moz_historyvisits (id, from_visit, place_id, visit_date, visit_type, session)"
                 " VALUES (?, ?, ?, ?, 1, ?)");
    Insert bookmark(db,
                    "INSERT INTO moz_bookmarks (type, fk, parent, position, title, dateAdded, lastModified)"
                    " VALUES (1, ?, 2, ?, ?, ?, ?)");
    int visitId = 0;
    int bookmarks = 0;
    for (int id = 1; id <= kPlaces; ++id) {
        const bool query = id <= kQueryPlaces;
        const std::string name = host(id);
        const std::string url =
            query ? "place:folder=" + std::to_string(id) + "&queryType=1&sort=12&maxResults=10"
                  : "http://" + name + "/articles/" + std::to_string(id) + ".html?ref=home";
        const std::string reversed(name.rbegin(), name.rend());
        const sqlite3_int64 lastVisit = kFirstVisit + sqlite3_int64(id) * 60000000;
        place.integer(1, id)
            .text(2, url)
            .text(3, "Article " + std::to_string(id) + " - " + name)
            .text(4, reversed + ".")
            .integer(5, kVisitsPerPlace)
            .integer(6, id % 7 == 0)
            .integer(7, id % kHosts + 1)
            .integer(8, 100 + id % 1000)
            .integer(9, lastVisit)
            .run();
        for (int v = 0; v < kVisitsPerPlace; ++v) {
            ++visitId;
            visit.integer(1, visitId)
                .integer(2, v == 0 ? 0 : visitId - 1)
                .integer(3, id)
                .integer(4, lastVisit - sqlite3_int64(kVisitsPerPlace - v) * 1000000)
                .integer(5, id / 10 + 1)
                .run();
        }
        if (id % kBookmarkEvery == 0 || (query && id % 2 == 0))
            bookmark.integer(1, id)
                .integer(2, bookmarks++)
                .text(3, "Article " + std::to_string(id))
                .integer(4, lastVisit)
                .integer(5, lastVisit)
                .run();
    }

    Insert input(db, "INSERT INTO moz_inputhistory (place_id, input, use_count) VALUES (?, ?, 1)");
    Insert anno(db, "INSERT INTO moz_annos (place_id, anno_attribute_id, content, dateAdded, lastModified)"
                    " VALUES (?, 2, 'UTF-8', ?, ?)");
    for (int id = kQueryPlaces + 1; id <= kPlaces; id += 100) {
        input.integer(1, id).text(2, host(id).substr(4, 6)).run();
        anno.integer(1, id).integer(2, kFirstVisit).integer(3, kFirstVisit).run();
    }
    Insert itemAnno(
        db, "INSERT INTO moz_items_annos (item_id, anno_attribute_id, content, dateAdded, lastModified)"
            " VALUES (?, 1, ?, ?, ?)");
    for (int item = 6; item < 6 + bookmarks; item += 4)
        itemAnno.integer(1, item)
            .text(2, "Saved for later " + std::to_string(item))
            .integer(3, kFirstVisit)
            .integer(4, kFirstVisit)
            .run();
}

void createPlaces(const std::string& path) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    check(db, opened, path.c_str());
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "BEGIN");
    check(db, sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr), "schema");
    fillPlaces(db);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "COMMIT");
    sqlite3_close(db);
}

sqlite3_int64 count(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    check(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), path.c_str());
    sqlite3_stmt* statement = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), sql);
    check(db, sqlite3_step(statement), sql);
    const sqlite3_int64 result = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

class Stopwatch {
  public:
    Stopwatch() {
        ::QueryPerformanceFrequency(&frequency_);
        ::QueryPerformanceCounter(&start_);
    }
    double seconds() const {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        return double(now.QuadPart - start_.QuadPart) / double(frequency_.QuadPart);
    }

  private:
    LARGE_INTEGER frequency_, start_;
};

// Timings of a scrub that did not happen would mislead.
bool scrubbedAsExpected(const std::string& path) {
    const sqlite3_int64 kept = count(path, "SELECT count(*) FROM moz_places");
    const sqlite3_int64 expectedKept = kPlaces / kBookmarkEvery + kQueryPlaces;
    const sqlite3_int64 visitsLeft = count(path, "SELECT count(*) FROM moz_historyvisits");
    if (kept == expectedKept && visitsLeft == 0) return true;
    std::fprintf(stderr, "scrub incomplete: %lld places kept of %lld expected, %lld visits left\n",
                 static_cast<long long>(kept), static_cast<long long>(expectedKept),
                 static_cast<long long>(visitsLeft));
    return false;
}

} // namespace

int main() {
    installCleanTasks(cleanTaskList());
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    const std::string mode = argc >= 2 ? narrow(argv[1]) : "";
    const std::string path = argc >= 3 ? narrow(argv[2]) : "";
    ::LocalFree(argv);

    if (mode == "make" && !path.empty()) {
        createPlaces(path);
        return 0;
    }
    if (mode == "task") {
        OptionSet options;
        options.resetToDefaults();
        Cleaner cleaner(options);
        const Stopwatch watch;
        if (!cleaner.perform(CleanStep::FirefoxHistory, nullptr)) return 1;
        std::printf("seconds %.3f\n", watch.seconds());
        return 0;
    }
    if (mode == "statements" && !path.empty()) {
        Stopwatch watch;
        double last = 0;
        scrubSqliteStore(path, kFirefoxPlacesStatements, [&](std::size_t index, int result) {
            const double now = watch.seconds();
            std::printf("statement %zu %.3f%s\n", index + 1, now - last,
                        result == SQLITE_OK ? "" : " (failed)");
            last = now;
        });
        std::printf("commit %.3f\n", watch.seconds() - last);
        return scrubbedAsExpected(path) ? 0 : 1;
    }
    if (mode == "check" && !path.empty()) return scrubbedAsExpected(path) ? 0 : 1;
    std::fprintf(stderr, "usage: scrub_bench make|statements|check <file> or scrub_bench task\n");
    return 2;
}
