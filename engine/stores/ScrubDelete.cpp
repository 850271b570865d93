#include "engine/stores/ScrubDelete.h"

#include "engine/stores/SqliteHandles.h"
#include "engine/stores/StoreScrub.h"

#include <sqlite3.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Below this many rows, updating the indexes row by row costs little either way.
const std::int64_t kRowsWorthRebuilding = 5000;

int run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// The first column of the first row as a number; -1 when the query fails.
std::int64_t number(sqlite3* db, const std::string& sql) {
    return firstNumber(db, sql.c_str(), -1);
}

struct IndexDefinition {
    std::string name;
    std::string sql;
};

bool startsWithWords(const std::string& text, const char* words) {
    std::size_t at = 0;
    for (const char* w = words; *w; ++w, ++at)
        if (at >= text.size() || std::toupper(static_cast<unsigned char>(text[at])) != *w) return false;
    return true;
}

// An index's text comes from the file. Only a single CREATE INDEX statement is run again: a text
// with anything after the statement (a ";" anywhere) is not, and the table keeps its indexes.
bool isSingleIndexStatement(const std::string& sql) {
    return (startsWithWords(sql, "CREATE INDEX ") || startsWithWords(sql, "CREATE UNIQUE INDEX ")) &&
           sql.find(';') == std::string::npos;
}

// The indexes of a table of the main database that CREATE INDEX statements made (those of its
// UNIQUE and PRIMARY KEY constraints have no text and go with the table's rows as they are).
// False when one of them cannot be made again as it is.
bool indexesOf(sqlite3* db, const std::string& table, std::vector<IndexDefinition>& indexes) {
    SqliteStatement statement;
    const char kSql[] =
        "SELECT name, sql FROM main.sqlite_master WHERE type='index' AND tbl_name=?1 AND sql NOTNULL";
    if (sqlite3_prepare_v2(db, kSql, -1, statement.put(), nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(statement.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    bool usable = true;
    while (usable && sqlite3_step(statement.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
        usable = name && sql && isSingleIndexStatement(sql);
        if (usable) indexes.push_back({name, sql});
    }
    return usable;
}

std::string quoted(const std::string& text, char quote) {
    std::string result(1, quote);
    for (char c : text)
        result += c == quote ? std::string(2, c) : std::string(1, c);
    return result + quote;
}

std::string quotedName(const std::string& name) {
    return quoted(name, '"');
}

std::string quotedText(const std::string& text) {
    return quoted(text, '\'');
}

// A table whose rows are known by rowid, and none of whose columns takes that name.
bool hasPlainRowids(sqlite3* db, const std::string& table) {
    return number(db, "SELECT count(*) FROM pragma_table_info(" + quotedText(table) +
                          ") WHERE lower(name) IN ('rowid', 'oid', '_rowid_')") == 0 &&
           number(db, "SELECT count(*) FROM (SELECT rowid FROM " + table + " LIMIT 1)") >= 0;
}

int runCounted(sqlite3* db, const std::string& sql, std::int64_t& rows) {
    const int result = run(db, sql);
    rows = result == SQLITE_OK ? sqlite3_changes(db) : 0;
    return result;
}

} // namespace

int runScrubDelete(sqlite3* db, const ScrubStatement& statement, std::int64_t& rows) {
    rows = 0;
    // Without a condition SQLite empties the table and its indexes page by page.
    if (statement.condition == kEveryRow) return runCounted(db, "DELETE FROM " + statement.table, rows);
    const std::string sql = statementSql(statement);
    std::vector<IndexDefinition> indexes;
    // Tables of attached databases are deleted from as they are: their indexes would be made again
    // in the main one.
    if (statement.table.find('.') != std::string::npos || !indexesOf(db, statement.table, indexes) ||
        indexes.empty() || number(db, "SELECT count(*) FROM " + statement.table) < kRowsWorthRebuilding ||
        !hasPlainRowids(db, statement.table))
        return runCounted(db, sql, rows);
    // The rows the condition picks, taken before any goes, as the delete itself takes them; the
    // condition runs once.
    int result = run(db, "CREATE TEMP TABLE scrub_going AS SELECT rowid AS going FROM " + statement.table +
                             " WHERE " + statement.condition);
    if (result != SQLITE_OK) return result;
    const std::int64_t total = number(db, "SELECT count(*) FROM " + statement.table);
    const std::int64_t going = number(db, "SELECT count(*) FROM temp.scrub_going");
    const bool rebuild = going >= 0 && going * 2 >= total;
    for (std::size_t i = 0; rebuild && result == SQLITE_OK && i < indexes.size(); ++i)
        result = run(db, "DROP INDEX main." + quotedName(indexes[i].name));
    if (result == SQLITE_OK)
        result = runCounted(
            db, "DELETE FROM " + statement.table + " WHERE rowid IN (SELECT going FROM temp.scrub_going)",
            rows);
    for (std::size_t i = 0; rebuild && result == SQLITE_OK && i < indexes.size(); ++i)
        result = run(db, indexes[i].sql);
    const int dropped = run(db, "DROP TABLE temp.scrub_going");
    return result != SQLITE_OK ? result : dropped;
}
