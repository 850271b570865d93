#include "tests/faults/FaultStores.h"

#include "framework/Utf8.h"
#include "tests/support/TestDatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

std::string rowsOf(const std::wstring& path, const std::string& query) {
    sqlite3* db = nullptr;
    std::string rows = "error";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(narrow(path).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        rows.clear();
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(statement);
            for (int column = 0; column < columns; ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                rows += text ? reinterpret_cast<const char*>(text) : "NULL";
                rows += column + 1 < columns ? "," : "";
            }
            rows += "|";
        }
        if (step != SQLITE_DONE) rows += "error " + std::to_string(step);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string integrity(const std::wstring& path) {
    return rowsOf(path, "PRAGMA integrity_check");
}

const char kPlacesContent[] =
    "SELECT p.url, p.title, count(v.id), (SELECT count(*) FROM moz_bookmarks) FROM moz_places p"
    " LEFT JOIN moz_historyvisits v ON v.place_id=p.id GROUP BY p.id ORDER BY p.id";
const char kFaviconsContent[] = "SELECT icon_url FROM moz_icons ORDER BY id";

void addHistory(const std::wstring& places, int count) {
    ASSERT_TRUE(execSql(
        places, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" +
                    std::to_string(count) +
                    ") INSERT INTO moz_places (url, title, rev_host, visit_count, frecency,"
                    " last_visit_date, guid, url_hash) SELECT 'https://history' || i || '.test/page/' || i,"
                    " 'A page of history number ' || i, 'tset.' || i || 'yrotsih.', 1, 100,"
                    " 1700000000000000 + i, 'hist' || i, 9000000 + i FROM n;"
                    "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) SELECT id,"
                    " last_visit_date, 1 FROM moz_places WHERE url LIKE 'https://history%';"));
}

namespace {

std::string hostOfRow(int i) {
    return i % 3 == 0 ? ".example.com" : "tracker" + std::to_string(i) + ".test";
}

} // namespace

void createChromiumCookies(const std::wstring& path, int rows) {
    std::string script = "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT);"
                         "INSERT INTO meta VALUES ('version', '18');"
                         "CREATE TABLE cookies (creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL,"
                         " name TEXT NOT NULL, value TEXT NOT NULL, path TEXT NOT NULL,"
                         " UNIQUE (host_key, name, path));BEGIN;";
    for (int i = 0; i < rows; ++i)
        script += "INSERT INTO cookies VALUES (" + std::to_string(13300000000000000LL + i) + ", '" +
                  hostOfRow(i) + "', 'c" + std::to_string(i) + "', '" + std::string(200, 'v') + "', '/');";
    ASSERT_TRUE(execSql(path, script + "COMMIT;"));
}

const char kChromiumCookiesContent[] = "SELECT host_key, name FROM cookies ORDER BY host_key, name";

void createFirefoxCookies(const std::wstring& path, int rows) {
    std::string script = "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL"
                         " DEFAULT '', name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER,"
                         " lastAccessed INTEGER, creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER,"
                         " CONSTRAINT moz_uniqueid UNIQUE (name, host, path, originAttributes));"
                         "PRAGMA journal_mode=WAL;BEGIN;";
    for (int i = 0; i < rows; ++i)
        script += "INSERT INTO moz_cookies (name, value, host, path, expiry, lastAccessed, creationTime,"
                  " isSecure, isHttpOnly) VALUES ('c" +
                  std::to_string(i) + "', '" + std::string(100, 'v') + "', '" + hostOfRow(i) +
                  "', '/', 2000000000, 1700000000000000, 1700000000000000, 1, 0);";
    ASSERT_TRUE(execSql(path, script + "COMMIT;"));
}

const char kFirefoxCookiesContent[] = "SELECT host, name FROM moz_cookies ORDER BY id";

std::string netscapeCookieText(int lines, bool keptOnly) {
    std::string text = "# Netscape HTTP Cookie File\r\n# This is a generated file!  Do not edit.\r\n\r\n";
    for (int i = 0; i < lines; ++i) {
        const bool kept = i % 4 == 0;
        if (keptOnly && !kept) continue;
        text += (kept ? std::string(".example.com") : ".tracker" + std::to_string(i) + ".test") +
                "\tTRUE\t/\tFALSE\t2000000000\tc" + std::to_string(i) + "\tvalue-" + std::to_string(i) +
                "\r\n";
    }
    return text;
}
