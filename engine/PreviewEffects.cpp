#include "engine/PreviewEffects.h"

#include "engine/EffectItems.h"
#include "engine/KeyAccess.h"
#include "engine/RegistryRemoval.h"
#include "engine/StatementCount.h"
#include "engine/StoreScrub.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Shell.h"
#include "engine/platform/UrlCache.h"
#include "framework/File.h"
#include "framework/FileFind.h"

#include <sqlite3.h>


namespace {

// A write-ahead-log database says so in its header (read and write versions 2).
bool isWalDatabase(const std::string& path) {
    File file;
    unsigned char header[20] = {};
    DWORD got = 0;
    return file.openRead(path) && file.read(header, sizeof header, got) && got == sizeof header &&
           header[18] == 2 && header[19] == 2;
}

// "file:C:/folder/name.sqlite?immutable=1", with what a URI cannot carry as is escaped.
std::string immutableUri(const std::string& path) {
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
    return uri + "?immutable=1";
}

// A read-only connection that writes nothing: no journal is rolled back, and a write-ahead-log
// database, whose readers would create its shared-memory file, is read as an unchanging file.
// Its program keeps such a database's log open while it runs: a log with content means in use.
struct ReadOnlyDatabase {
    sqlite3* db = nullptr;
    int opened = SQLITE_CANTOPEN;

    explicit ReadOnlyDatabase(const std::string& path) {
        if (!isWalDatabase(path)) {
            opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            return;
        }
        std::uint64_t logSize = 0;
        if (fileSize(path + "-wal", logSize) && logSize != 0) return;
        opened = sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    ~ReadOnlyDatabase() { sqlite3_close(db); }
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    // SQLITE_OK with the first column of the first row, or the failure.
    int single(const std::string& sql, sqlite3_int64& value) {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        if (result == SQLITE_OK) {
            result = sqlite3_step(statement);
            if (result == SQLITE_ROW) {
                value = sqlite3_column_int64(statement, 0);
                result = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return result;
    }
};

bool isBusy(int result) {
    return result == SQLITE_BUSY || result == SQLITE_LOCKED || result == SQLITE_CANTOPEN ||
           result == SQLITE_IOERR;
}

EffectItem inUse(EffectItem item) {
    item.locked = true;
    return item;
}

} // namespace

void PreviewEffects::checkCancel() const {
    if (cancel_ && cancel_->load()) throw PreviewCancelled();
}

void PreviewEffects::record(const EffectItem& item) {
    checkCancel();
    report_.add(item);
    if (item.locked) inUse_.insert(item.what);
    if (found_) found_->store(report_.itemCount());
}

void PreviewEffects::recordFile(const std::string& path, std::uint64_t size) {
    const EffectItem item = fileItem(path, size);
    record(fileInUse(path) ? inUse(item) : item);
}

bool PreviewEffects::removedEarlier(const std::string& path) const {
    return report_.contains(EffectKind::File, path) && !inUse_.count(path);
}

void PreviewEffects::doRemoveFile(const std::string& path) {
    checkCancel();
    const DWORD attributes = fileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        record(linkItem(path));
        return;
    }
    std::uint64_t size = 0;
    fileSize(path, size);
    recordFile(path, size);
}

void PreviewEffects::doRemoveFolderEntry(const FileFindEntry& entry, bool) {
    if (entry.isReparsePoint()) {
        record(linkItem(entry.path));
        return;
    }
    recordFile(entry.path, entry.size);
}

void PreviewEffects::doRemoveEmptiedFolder(const std::string& path) {
    // The clean removes the folder only when nothing in it stayed.
    const std::string inside = path + "\\";
    const auto next = inUse_.lower_bound(inside);
    const bool keepsSomething = next != inUse_.end() && next->compare(0, inside.size(), inside) == 0;
    record(keepsSomething ? inUse(folderItem(path)) : folderItem(path));
}

bool PreviewEffects::doZeroContainerData(const std::string& path, std::uint64_t, std::uint64_t& length) {
    // The clean zeroes what its removal could not take away: a file in use.
    checkCancel();
    if (removedEarlier(path)) return false;
    File file;
    if (!file.openRead(path, File::Share::ReadWrite)) return false;
    length = 0;
    file.length(length);
    record(containerDataItem(path, length));
    return true;
}

bool PreviewEffects::doDeleteKeyTree(HKEY root, const std::string& subKey) {
    checkCancel();
    KeyTreeSize size = keyTreeSize(root, subKey);
    if (size.keys == 0) return false;
    // Trees below it that were listed before go first in the clean: they are not counted twice.
    std::uint64_t keys = 0, values = 0;
    report_.listedBelow(registryPathText(root, subKey), keys, values);
    size.keys -= keys < size.keys ? keys : size.keys - 1;
    size.values -= values < size.values ? values : size.values;
    record(keyItem(root, subKey, size));
    return true;
}

void PreviewEffects::doDeleteKey(HKEY root, const std::string& subKey) {
    checkCancel();
    // A key with sub-keys is refused by the system: the clean leaves it.
    const KeyTreeSize size = keyTreeSize(root, subKey);
    if (size.keys == 1) record(keyItem(root, subKey, size));
}

void PreviewEffects::doDeleteValue(HKEY root, const std::string& subKey, const std::string& valueName) {
    checkCancel();
    if (registryValueExists(root, subKey, valueName)) record(valueItem(root, subKey, valueName));
}

bool PreviewEffects::doDeleteProtectedKeyTree(HKEY root, const std::string& protectedKey, const std::string& target) {
    checkCancel();
    const std::string userKey = protectedUserKeyPath(protectedKey);
    if (userKey.empty()) return false;
    // Its access list may keep even the reading out; without opening it nothing more is known.
    const KeyTreeSize size = keyTreeSize(root, userKey + "\\" + target);
    if (size.keys == 0) return false;
    record(keyItem(root, userKey + "\\" + target, size));
    return true;
}

bool PreviewEffects::doOpenProtectedKey(ProtectedUserKey&, const std::string&, bool) {
    return true; // the preview reads what the key's own list lets it read
}

void PreviewEffects::doRemoveUrlCacheEntries(bool cookies) {
    // WinINet sets its containers up on first use: where it never ran, there is nothing to list,
    // and asking would create them.
    if (!urlCacheInUse()) return;
    forEachUrlCacheEntry([this, cookies](const UrlCacheEntry& entry) {
        if (isCookieEntry(entry) == cookies) record(cacheEntryItem(entry.sourceUrl));
    });
}

void PreviewEffects::doClearUrlHistory() {
    record(urlHistoryItem());
}

void PreviewEffects::doScrubSqliteStore(const std::string& path, const std::vector<std::string>& statements) {
    checkCancel();
    ReadOnlyDatabase database(path);
    if (database.opened != SQLITE_OK) {
        if (fileExists(path)) record(inUse(rowsItem(path, "(the whole database)", 0)));
        return;
    }
    for (const StatementTarget& target : statementTargets(statements)) {
        checkCancel();
        sqlite3_int64 value = 0;
        if (target.kind == StatementTarget::Vacuum) {
            sqlite3_int64 pageSize = 0;
            if (database.single("PRAGMA freelist_count", value) == SQLITE_OK &&
                database.single("PRAGMA page_size", pageSize) == SQLITE_OK)
                record(compactItem(path, static_cast<std::uint64_t>(value * pageSize)));
            continue;
        }
        if (!target.reported) continue;
        const int result = database.single(target.countSql, value);
        if (result == SQLITE_OK) {
            if (value > 0) record(rowsItem(path, target.table, static_cast<std::uint64_t>(value)));
        } else if (isBusy(result)) {
            record(inUse(rowsItem(path, target.table, 0)));
        }
        // Other failures (a missing table) fail the clean's statement alike: nothing goes.
    }
}

bool PreviewEffects::doEditTextStore(const std::string& path, const SpanRule& rule) {
    checkCancel();
    // The clean opens the file for writing: a read-only file, or one held open, ends its step.
    const DWORD attributes = fileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    File file;
    if (!file.openRead(path, File::Share::ReadWrite)) {
        if (fileInUse(path)) record(inUse(textEditItem(path, 0)));
        return false;
    }
    std::string text;
    const std::optional<std::string> edited = editedText(file, rule, text);
    if (!edited) return true;
    record(textEditItem(path, text.size() > edited->size() ? text.size() - edited->size() : 0));
    return true;
}

void PreviewEffects::doEmptyRecycleBin() {
    std::uint64_t items = 0, bytes = 0;
    if (queryRecycleBin(items, bytes) && items != 0) record(recycleBinItem(items, bytes));
}

void PreviewEffects::doClearShellRecentDocuments() {
    record(shellRecentDocumentsItem());
}

void PreviewEffects::doEmptyClipboard(HWND) {
    if (clipboardHasContent()) record(clipboardItem());
}

void PreviewEffects::doShowMessage(const std::string&, const std::string&) {}
