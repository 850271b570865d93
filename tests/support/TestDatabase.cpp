/*
 * Opens SQLite databases by a path converted to UTF-8 with narrow, to run scripts and one-column
 * queries. It also scans a file's raw bytes, read with readTestFile, for given texts.
 */
#include "tests/support/TestDatabase.h"

#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

bool execSql(const std::wstring& path, const std::string& script) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(narrow(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    char* error = nullptr;
    // sqlite3_exec runs the statements of the script in turn and stops at the first error; that
    // message goes into the test failure together with the script.
    if (ok && sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << (error ? error : "") << " in " << script;
        ok = false;
    }
    // Both calls accept null, so they also run when opening failed or no error message was made;
    // closing also releases a handle that a failed open left behind.
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

std::string querySql(const std::wstring& path, const std::string& query) {
    sqlite3* db = nullptr;
    std::string rows = "error";
    sqlite3_stmt* statement = nullptr;
    // A database that cannot be opened or a query that cannot be prepared keeps "error", while a
    // query with no rows gives an empty string.
    if (sqlite3_open_v2(narrow(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        rows.clear();
        // An error while stepping ends the loop without a mark, leaving the rows read so far.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!rows.empty()) rows += "|";
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // SQL NULL is written as "NULL": rows 1, NULL, 3 give "1|NULL|3".
            rows += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string readableTexts(const std::wstring& path, const std::vector<std::string>& texts) {
    const std::string bytes = readTestFile(path);
    std::string found;
    for (const std::string& text : texts)
        if (bytes.find(text) != std::string::npos) found += "[" + text + "]";
    return found;
}
