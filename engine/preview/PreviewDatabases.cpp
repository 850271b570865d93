#include "engine/preview/PreviewDatabases.h"

#include "engine/stores/SqliteHandles.h"

#include "engine/platform/FileSystem.h"
#include "framework/File.h"

#include <sqlite3.h>

#include <cstdint>

namespace {

// A write-ahead-log database says so in its header (read and write versions 2).
bool isWalDatabase(const std::string& path) {
    File file;
    unsigned char header[20] = {};
    DWORD got = 0;
    return file.openRead(path) && file.read(header, sizeof header, got) && got == sizeof header &&
           header[18] == 2 && header[19] == 2;
}

// "file:C:/folder/name.sqlite?<query>", with what a URI cannot carry as is escaped.
std::string fileUri(const std::string& path, const char* query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '\\')
            uri += '/';
        else if (c == '%' || c == '?' || c == '#' || c == ' ')
            uri += std::string("%") + kHex[c >> 4] + kHex[c & 15];
        else
            uri += static_cast<char>(c);
    }
    return uri + "?" + query;
}

// Its program keeps a write-ahead-log database's log open while it runs: a log with content
// means in use.
bool walInUse(const std::string& path) {
    std::uint64_t logSize = 0;
    return fileSize(path + "-wal", logSize) && logSize != 0;
}

int run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Reads the database at `path` into the schema `name` of the in-memory connection `copy`. The
// source connection writes nothing: no journal is rolled back, and a write-ahead-log database,
// whose readers would create its shared-memory file, is read as an unchanging file.
int readInto(sqlite3* copy, const char* name, const std::string& path) {
    // All copies stay in memory until the preview ends, in a 32-bit program.
    std::uint64_t size = 0, logSize = 0;
    fileSize(path, size);
    fileSize(path + "-wal", logSize);
    if (size + logSize > kMaxPreviewCopyBytes) return SQLITE_TOOBIG;
    const bool wal = isWalDatabase(path);
    if (wal && walInUse(path)) return SQLITE_BUSY;
    SqliteConnection source;
    int result = sqlite3_open_v2(fileUri(path, wal ? "immutable=1" : "mode=ro").c_str(), source.put(),
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (result == SQLITE_OK) {
        // An empty in-memory database takes the page size of what is copied into it only if told.
        const std::int64_t pageSize = pragmaValue(source.get(), "PRAGMA page_size");
        if (pageSize > 0) run(copy, "PRAGMA " + std::string(name) + ".page_size=" + std::to_string(pageSize));
        sqlite3_backup* backup = sqlite3_backup_init(copy, name, source.get(), "main");
        if (backup) {
            result = sqlite3_backup_step(backup, -1);
            if (result == SQLITE_DONE) result = SQLITE_OK;
            sqlite3_backup_finish(backup);
        } else {
            result = sqlite3_errcode(copy);
        }
    }
    return result;
}

} // namespace

PreviewDatabases::~PreviewDatabases() = default;

sqlite3* PreviewDatabases::copyOf(const std::string& path, const std::vector<AttachedStore>& attached,
                                  std::vector<std::string>& inUse) {
    SqliteConnection& held = copies_[path];
    if (!held) {
        lastFailure_ = sqlite3_open(":memory:", held.put());
        if (lastFailure_ == SQLITE_OK) lastFailure_ = readInto(held.get(), "main", path);
        if (lastFailure_ != SQLITE_OK) {
            copies_.erase(path);
            return nullptr;
        }
    }
    sqlite3* const copy = held.get();
    for (const AttachedStore& store : attached) {
        if (sqlite3_db_filename(copy, store.name.c_str()) || !fileExists(store.path)) continue;
        // The name is the caller's fixed identifier, never outside text.
        if (run(copy, "ATTACH DATABASE ':memory:' AS " + store.name) != SQLITE_OK) continue;
        if (readInto(copy, store.name.c_str(), store.path) != SQLITE_OK) {
            run(copy, "DETACH DATABASE " + store.name);
            inUse.push_back(store.path);
        }
    }
    return copy;
}
