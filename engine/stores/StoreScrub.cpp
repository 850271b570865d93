#include "engine/stores/StoreScrub.h"

#include "engine/stores/SqliteHandles.h"

#include "engine/stores/ScrubDelete.h"
#include "engine/stores/StoreFilter.h"
#include "framework/File.h"
#include "framework/FileReplace.h"
#include "engine/platform/FileChanges.h"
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

// What the statements of the open transaction did, told once the transaction has ended: rows
// that a later failure or a failed commit took back into the file were not removed.
class PendingResults {
  public:
    explicit PendingResults(const ScrubRowObserver& observer) : observer_(observer) {}

    void add(std::size_t index, int result, std::int64_t rows) { pending_.push_back({index, result, rows}); }
    // The transaction is gone with its changes: each statement in it failed with `result`.
    void undo(int result) {
        for (Result& pending : pending_) {
            if (pending.result == SQLITE_OK) pending.result = result;
            pending.rows = 0;
        }
    }
    void tell() {
        if (observer_)
            for (const Result& pending : pending_)
                observer_(pending.index, pending.result, pending.rows);
        pending_.clear();
    }

  private:
    struct Result {
        std::size_t index;
        int result;
        std::int64_t rows;
    };
    const ScrubRowObserver& observer_;
    std::vector<Result> pending_;
};

void endTransaction(sqlite3* db, PendingResults& results) {
    if (!sqlite3_get_autocommit(db)) {
        const int committed = run(db, "COMMIT");
        if (committed != SQLITE_OK) {
            run(db, "ROLLBACK");
            results.undo(committed);
        }
    }
    results.tell();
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
    PendingResults results(rowObserver);
    for (std::size_t i = 0; i < statements.size(); ++i) {
        int result = SQLITE_OK;
        std::int64_t rows = 0;
        if (statements[i].kind == ScrubStatement::Compact) {
            endTransaction(db, results);
            result = run(db, statementSql(statements[i]));
        } else if (!blankedThenDeleted(db, statements, i)) {
            const bool inTransaction = !sqlite3_get_autocommit(db);
            result = runInSavepoint(db, statements[i], rows);
            // A failure that ended the whole transaction (a full disk, a write error) took the
            // earlier statements' changes with it.
            if (result != SQLITE_OK && inTransaction && sqlite3_get_autocommit(db)) results.undo(result);
        }
        if (observer) observer(i, result);
        results.add(i, result, rows);
    }
    endTransaction(db, results);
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

bool editTextStore(const std::string& path, const SpanRule& rule,
                   const std::function<void(const std::string& oldPath)>& destroyOld) {
    File file;
    if (!file.openReadWrite(path, File::Share::ReadWrite)) return false;
    std::string text;
    const std::optional<std::string> edited = editedText(file, rule, text);
    if (!edited) return true;
    const DWORD size = static_cast<DWORD>(edited->size());
    DWORD names = 0;
    if (file.nameCount(names) && names == 1) {
        // Replaced whole, so that a clean cut short leaves the old text or the new, never a mix.
        file.close();
        DWORD error = ERROR_SUCCESS;
        const std::string old = setAsidePath(path);
        if (replaceFileContentKeepingOld(path, edited->data(), size, old, error)) {
            if (destroyOld)
                destroyOld(old);
            else
                deleteFile(old);
            return true;
        }
        // Held by a program that lets others write it but not replace it: written where it stands.
        if (!file.openReadWrite(path, File::Share::ReadWrite)) return true;
    }
    // A file with a second name is edited in place, so that every name sees the edit.
    if (file.seek(0) && file.write(edited->data(), size)) file.truncate();
    return true;
}
