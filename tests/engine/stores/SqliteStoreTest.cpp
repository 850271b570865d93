#include "engine/stores/StoreScrub.h"
#include "framework/Utf8.h"
#include "tests/engine/stores/StoreTestFiles.h"
#include "tests/support/ScratchFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// A connection of the test's own, standing for the program that owns the database.
class Connection {
  public:
    explicit Connection(const std::wstring& path) {
        const int opened =
            sqlite3_open_v2(narrow(path).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        EXPECT_EQ(opened, SQLITE_OK) << narrow(path);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    std::string text(const char* sql) {
        std::string result;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return result;
    }

  private:
    sqlite3* db_ = nullptr;
};

void createNumbers(const std::wstring& path, const char* journalMode = "DELETE") {
    Connection db(path);
    EXPECT_EQ(db.exec((std::string("PRAGMA journal_mode=") + journalMode).c_str()), SQLITE_OK);
    EXPECT_EQ(db.exec("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1), (2), (3)"), SQLITE_OK);
}

const char kAll[] = "SELECT group_concat(a, ',') FROM (SELECT a FROM t ORDER BY a)";

} // namespace

TEST(SqliteStore, RunsEveryStatementInOrderWhateverFailsBefore) {
    ScratchFolder folder;
    const std::wstring path = folder.wide() + L"\\main.db";
    createNumbers(path);
    scrubSqliteStore(narrow(path), {
                                       deleteRows("missing_table", kEveryRow),
                                       overwriteRows("t", "a=a+3", "a=1"),
                                       overwriteRows("t", "not an assignment"),
                                       overwriteRows("t", "a=a*10"),
                                       overwriteRows("t", "a=\"                                \"", "a=30"),
                                       deleteRows("t", "a=20"),
                                   });
    EXPECT_EQ(Connection(path).text(kAll), "40,                                ");
    // Deleting fails while any connection still holds the file open.
    EXPECT_TRUE(::DeleteFileW(path.c_str())) << "the database was left open";
}

TEST(SqliteStore, NeverCreatesAMissingDatabase) {
    ScratchFolder folder;
    scrubSqliteStore(folder.utf8() + "\\places.sqlite", {overwriteRows("x", "a=0"), compactFile()});
    scrubSqliteStore(folder.utf8() + "\\missing\\places.sqlite", {overwriteRows("x", "a=0")});
    EXPECT_EQ(folderListing(folder.wide()), L"");
}

TEST(SqliteStore, LeavesAFileThatIsNotADatabaseUntouched) {
    ScratchFolder folder;
    const std::wstring path = folder.wide() + L"\\places.sqlite";
    const std::string content =
        "user_pref(\"browser.download.dir\", \"C:\\\\Downloads\");\r\n" + std::string(5000, 'z');
    writeTestFile(path, content);
    ageTestFile(path);
    const FILETIME before = lastWriteTime(path);
    scrubSqliteStore(narrow(path),
                     {overwriteRows("x", "a=0"), deleteRows("moz_historyvisits", kEveryRow), compactFile()});
    EXPECT_EQ(readTestFile(path), content);
    const FILETIME after = lastWriteTime(path);
    EXPECT_EQ(::CompareFileTime(&before, &after), 0);
    EXPECT_EQ(folderListing(folder.wide()), L"places.sqlite|");
    EXPECT_TRUE(::DeleteFileW(path.c_str())) << "the file was left open";
}

TEST(SqliteStore, ChangesNothingWhileAnotherConnectionWrites) {
    for (const char* mode : {"DELETE", "WAL"}) {
        ScratchFolder folder;
        const std::wstring path = folder.wide() + L"\\main.db";
        createNumbers(path, mode);
        Connection owner(path);
        ASSERT_EQ(owner.exec("BEGIN IMMEDIATE; INSERT INTO t VALUES (4)"), SQLITE_OK) << mode;

        // Without a busy timeout each statement fails at once instead of waiting for the owner.
        scrubSqliteStore(narrow(path),
                         {deleteRows("t", kEveryRow), overwriteRows("t", "a=0"), compactFile()});

        // The owner's commit needs every other connection gone (rollback journal) and its
        // transaction intact.
        EXPECT_EQ(owner.exec("COMMIT"), SQLITE_OK) << mode;
        EXPECT_EQ(owner.text(kAll), "1,2,3,4") << mode;
    }
}

TEST(SqliteStore, OpensTheExistingDatabaseOnANonAsciiPath) {
    ScratchFolder scratch;
    const std::wstring folder = scratch.wide() + L"\\" + kNonAsciiName;
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    // Made and read back under ASCII names, so that only the scrub itself meets the name.
    const std::wstring ascii = scratch.wide() + L"\\ascii.db";
    const std::wstring named = folder + L"\\" + kNonAsciiName + L".sqlite";
    createNumbers(ascii);
    ASSERT_TRUE(::MoveFileW(ascii.c_str(), named.c_str()));

    scrubSqliteStore(narrow(named), {deleteRows("t", "a<>2")});

    EXPECT_EQ(folderListing(folder), std::wstring(kNonAsciiName) + L".sqlite|");
    ASSERT_TRUE(::MoveFileW(named.c_str(), ascii.c_str()));
    EXPECT_EQ(Connection(ascii).text(kAll), "2");
}

// The file as a pulled stick would leave it after each statement: the database and its journal,
// copied while the scrub holds them open. Each copy, opened afresh, must hold the database as it
// was before the scrub; the file after the scrub holds every change that succeeded.
TEST(SqliteStore, AScrubCutShortLeavesTheOldDatabaseAndAFinishedOneTheNew) {
    ScratchFolder folder;
    const std::wstring path = folder.wide() + L"\\main.db";
    {
        Connection db(path);
        ASSERT_EQ(db.exec("CREATE TABLE m (id INTEGER PRIMARY KEY, body TEXT);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                          " INSERT INTO m SELECT i, 'message ' || i || ' ' || hex(randomblob(40)) FROM n"),
                  SQLITE_OK);
    }
    const char kState[] = "SELECT count(*) || ':' || sum(body LIKE 'message %') FROM m";
    const std::string before = Connection(path).text(kState);
    ASSERT_EQ("2000:2000", before);

    std::vector<std::string> cutShort;
    std::vector<int> results;
    const std::wstring copy = folder.wide() + L"\\copy.db";
    scrubSqliteStore(narrow(path),
                     {overwriteRows("m", "body=\"                                \"", "id>500"),
                      deleteRows("missing", kEveryRow), deleteRows("m", "id>1000"),
                      overwriteRows("m", "body=NULL", "id<=10")},
                     [&](std::size_t, int result) {
                         results.push_back(result);
                         writeTestFile(copy, readTestFile(path));
                         ::DeleteFileW((copy + L"-journal").c_str());
                         if (pathExists(path + L"-journal"))
                             writeTestFile(copy + L"-journal", readTestFile(path + L"-journal"));
                         cutShort.push_back(Connection(copy).text(kState));
                     });

    EXPECT_EQ((std::vector<int>{SQLITE_OK, SQLITE_ERROR, SQLITE_OK, SQLITE_OK}), results);
    EXPECT_EQ(std::vector<std::string>(4, before), cutShort);
    EXPECT_EQ("1000:490", Connection(path).text(kState));
    EXPECT_FALSE(pathExists(path + L"-journal"));
}

// An attached database is joined under its name, in a folder whose name would end an SQL text
// literal; one that is missing is not created, and the statements that name it fail alone.
TEST(SqliteStore, AttachedDatabasesAreJoinedByNameAndNeverCreated) {
    ScratchFolder scratch;
    const std::wstring folder = scratch.wide() + L"\\it's here";
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring main = folder + L"\\main.db";
    const std::wstring other = folder + L"\\other.db";
    createNumbers(main, "WAL");
    createNumbers(other, "WAL");
    ASSERT_EQ(Connection(other).exec("DELETE FROM t WHERE a=3"), SQLITE_OK);

    scrubSqliteStore(narrow(main), {{"other", narrow(other)}, {"gone", narrow(folder + L"\\gone.db")}},
                     {deleteRows("main.t", "a NOT IN (SELECT a FROM other.t)"),
                      deleteRows("gone.t", kEveryRow), deleteRows("other.t", "a=1")});

    EXPECT_EQ(Connection(main).text(kAll), "1,2");
    EXPECT_EQ(Connection(other).text(kAll), "2");
    EXPECT_EQ(folderListing(folder), L"main.db|other.db|");
}

// A delete of most rows of a large indexed table (its indexes are made again after it) leaves
// exactly what the same DELETE run plainly leaves: the rows, every index as it was written (a
// unique one, a partial one, one on an expression), the rows a trigger writes; and a copy of the
// file taken as the statement ends still holds the old database.
TEST(SqliteStore, ADeleteOfMostRowsLeavesWhatAPlainDeleteLeaves) {
    ScratchFolder folder;
    const std::wstring path = folder.wide() + L"\\main.db";
    const std::wstring plain = folder.wide() + L"\\plain.db";
    {
        Connection db(path);
        ASSERT_EQ(
            db.exec(
                "CREATE TABLE p (id INTEGER PRIMARY KEY, url TEXT, host TEXT, n INTEGER);"
                "CREATE TABLE kept (place INTEGER); CREATE TABLE gone (place INTEGER);"
                "CREATE UNIQUE INDEX p_url ON p (url);"
                "CREATE INDEX p_host ON p (host, n) WHERE n > 3;"
                "CREATE INDEX p_lower ON p (lower(host));"
                "CREATE TRIGGER p_gone AFTER DELETE ON p BEGIN INSERT INTO gone VALUES (OLD.id); END;"
                "WITH RECURSIVE i(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM i WHERE v < 6000)"
                " INSERT INTO p SELECT v, 'http://h' || (v % 70) || '/' || v, 'H' || (v % 70), v % 9 FROM i;"
                "INSERT INTO kept SELECT id FROM p WHERE id % 50 = 0"),
            SQLITE_OK);
    }
    writeTestFile(plain, readTestFile(path));
    const char kCondition[] = "id NOT IN (SELECT place FROM kept) AND n <> 4";
    ASSERT_EQ(Connection(plain).exec((std::string("DELETE FROM p WHERE ") + kCondition).c_str()), SQLITE_OK);

    const char kSchema[] = "SELECT group_concat(type || ' ' || name || ' ' || sql, '|') FROM"
                           " (SELECT * FROM sqlite_master ORDER BY name)";
    const char kRows[] = "SELECT count(*) || ':' || sum(id) || ':' || group_concat(url || host || n, '')"
                         " || ':' || (SELECT sum(place) FROM gone) FROM (SELECT * FROM p ORDER BY id)";
    const std::string before = Connection(path).text(kRows);
    std::string cutShort;
    std::int64_t deleted = 0;
    const std::wstring copy = folder.wide() + L"\\copy.db";
    scrubSqliteStore(
        narrow(path), {deleteRows("p", kCondition)},
        [&](std::size_t, int result) {
            EXPECT_EQ(result, SQLITE_OK);
            writeTestFile(copy, readTestFile(path));
            if (pathExists(path + L"-journal"))
                writeTestFile(copy + L"-journal", readTestFile(path + L"-journal"));
            cutShort = Connection(copy).text(kRows);
        },
        [&](std::size_t, int, std::int64_t rows) { deleted = rows; });

    EXPECT_EQ(cutShort, before);
    EXPECT_EQ(std::to_string(6000 - deleted), Connection(plain).text("SELECT count(*) FROM p"));
    EXPECT_EQ(Connection(path).text(kRows), Connection(plain).text(kRows));
    EXPECT_EQ(Connection(path).text(kSchema), Connection(plain).text(kSchema));
    EXPECT_EQ(Connection(path).text("PRAGMA integrity_check"), "ok");
    // The indexes answer: the unique one still refuses a second row with its address.
    EXPECT_NE(Connection(path).exec("INSERT INTO p (url) SELECT url FROM p LIMIT 1"), SQLITE_OK);
}
