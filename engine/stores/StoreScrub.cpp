#include "engine/stores/StoreScrub.h"

#include "engine/stores/SqliteHandles.h"

#include "engine/stores/ScrubDelete.h"
#include "framework/File.h"
#include "engine/platform/FileSystem.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// Enough cache to hold the whole database, so that index upkeep never reads a page twice (the
// default is 2 MB), and a mapping of the file, both within what a 32-bit process can spare.
const sqlite3_int64 kMaxCacheBytes = 128 * 1024 * 1024;
const sqlite3_int64 kMaxMappedBytes = 128 * 1024 * 1024;

int run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    return result;
}

void prepareConnection(sqlite3* db) {
    // Removed rows and blanked texts are overwritten, not left in the file's free space.
    run(db, "PRAGMA secure_delete=ON");
    run(db, "PRAGMA temp_store=MEMORY");
    const sqlite3_int64 pageSize = pragmaValue(db, "PRAGMA page_size");
    const sqlite3_int64 pages = pragmaValue(db, "PRAGMA page_count");
    if (pageSize <= 0 || pages <= 0) return; // not a database: every statement will fail anyway
    const sqlite3_int64 wanted = std::min(pages + pages / 8 + 64, kMaxCacheBytes / pageSize);
    run(db, "PRAGMA cache_size=" + std::to_string(wanted));
    // Reading through a mapping saves a system call per page (SQLite writes through normal I/O).
    run(db, "PRAGMA mmap_size=" + std::to_string(std::min(pages * pageSize, kMaxMappedBytes)));
}

// One statement inside the open transaction; when it fails, only its own changes are undone.
int runInSavepoint(sqlite3* db, const ScrubStatement& statement, std::int64_t& rows) {
    // A failure that ended the whole transaction (a full disk, for one) leaves none to join.
    if (sqlite3_get_autocommit(db)) run(db, "BEGIN");
    run(db, "SAVEPOINT scrub_statement");
    int result;
    if (statement.kind == ScrubStatement::Delete) {
        result = runScrubDelete(db, statement, rows);
    } else {
        result = run(db, statementSql(statement));
        rows = sqlite3_changes(db);
    }
    if (result != SQLITE_OK) run(db, "ROLLBACK TO scrub_statement");
    run(db, "RELEASE scrub_statement");
    return result;
}

// Blanking rows that the very next statement deletes under the same condition adds nothing where
// secure delete is on: the delete overwrites what it removes.
bool blankedThenDeleted(sqlite3* db, const std::vector<ScrubStatement>& statements, std::size_t i) {
    if (i + 1 >= statements.size() || statements[i].kind != ScrubStatement::Overwrite) return false;
    const ScrubStatement& next = statements[i + 1];
    const std::string& condition = statements[i].condition.empty() ? kEveryRow : statements[i].condition;
    if (next.kind != ScrubStatement::Delete || next.table != statements[i].table ||
        next.condition != condition)
        return false;
    const std::size_t dot = next.table.find('.');
    const std::string schema = dot == std::string::npos ? "main" : next.table.substr(0, dot);
    return pragmaValue(db, ("PRAGMA " + schema + ".secure_delete").c_str()) == 1;
}

void endTransaction(sqlite3* db) {
    if (sqlite3_get_autocommit(db)) return;
    if (run(db, "COMMIT") != SQLITE_OK) run(db, "ROLLBACK");
}

// The path goes in as a bound value: a quote in a folder name cannot change the statement. No
// transaction may be open, so this comes before the statements.
void attach(sqlite3* db, const AttachedStore& store) {
    SqliteStatement statement;
    const std::string sql = "ATTACH DATABASE ?1 AS " + store.name;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, statement.put(), nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement.get(), 1, store.path.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(statement.get()) == SQLITE_DONE)
        run(db, "PRAGMA " + store.name + ".secure_delete=ON");
}

} // namespace

std::int64_t firstNumber(sqlite3* db, const char* sql, std::int64_t ifNone) {
    SqliteStatement statement;
    if (sqlite3_prepare_v2(db, sql, -1, statement.put(), nullptr) == SQLITE_OK &&
        sqlite3_step(statement.get()) == SQLITE_ROW)
        return sqlite3_column_int64(statement.get(), 0);
    return ifNone;
}

std::int64_t pragmaValue(sqlite3* db, const char* pragma) {
    return firstNumber(db, pragma, 0);
}

void runScrubStatements(sqlite3* db, const std::vector<ScrubStatement>& statements,
                        const ScrubObserver& observer, const ScrubRowObserver& rowObserver) {
    for (std::size_t i = 0; i < statements.size(); ++i) {
        int result = SQLITE_OK;
        std::int64_t rows = 0;
        if (statements[i].kind == ScrubStatement::Compact) {
            endTransaction(db);
            result = run(db, statementSql(statements[i]));
        } else if (!blankedThenDeleted(db, statements, i)) {
            result = runInSavepoint(db, statements[i], rows);
        }
        if (observer) observer(i, result);
        if (rowObserver) rowObserver(i, result, rows);
    }
    endTransaction(db);
}

int scrubSqliteStore(const std::string& path, const std::vector<ScrubStatement>& statements,
                     const ScrubObserver& observer, const ScrubRowObserver& rowObserver) {
    return scrubSqliteStore(path, {}, statements, observer, rowObserver);
}

int scrubSqliteStore(const std::string& path, const std::vector<AttachedStore>& attached,
                     const std::vector<ScrubStatement>& statements, const ScrubObserver& observer,
                     const ScrubRowObserver& rowObserver) {
    // Without SQLITE_OPEN_CREATE a missing file stays missing; no busy timeout is set, so a
    // database that its program holds locked fails at once instead of stalling the clean.
    SqliteConnection db;
    const int opened = sqlite3_open_v2(path.c_str(), db.put(), SQLITE_OPEN_READWRITE, nullptr);
    if (opened == SQLITE_OK) {
        prepareConnection(db.get());
        for (const AttachedStore& store : attached)
            attach(db.get(), store);
        runScrubStatements(db.get(), statements, observer, rowObserver);
    }
    return opened;
}

std::optional<std::string> editedText(File& file, const SpanRule& rule, std::string& text) {
    // A text that cannot be read whole, or is too large to, is left alone.
    if (file.readWhole(text) != File::WholeRead::read) return std::nullopt;
    const std::optional<Span> span = rule(text);
    if (!span) return std::nullopt;
    return applySpan(text, *span);
}

bool editTextStore(const std::string& path, const SpanRule& rule) {
    File file;
    if (!file.openReadWrite(path, File::Share::ReadWrite)) return false;
    std::string text;
    const std::optional<std::string> edited = editedText(file, rule, text);
    if (!edited) return true;
    if (file.seek(0) && file.write(edited->data(), static_cast<DWORD>(edited->size()))) file.truncate();
    return true;
}
