/*
 * Performs each clean effect on the real system and, while recording is on, adds what the effect
 * removed to the report. Where an operation can fail without saying so, the code measures first
 * (file size, key tree size, whether a value or clipboard content exists) and checks again
 * afterwards, so a failed removal is not reported. Those measurements are taken only while
 * recording; otherwise they stay at zero, and a zero key or item count keeps the entry out of the
 * report.
 */
#include "engine/SystemEffects.h"

#include "engine/Cleaner.h"
#include "engine/EffectItems.h"
#include "engine/KeyAccess.h"
#include "engine/RegistryRemoval.h"
#include "engine/StatementCount.h"
#include "engine/StoreScrub.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Shell.h"
#include "engine/platform/UrlCache.h"
#include "engine/platform/UrlHistory.h"
#include "framework/File.h"
#include "framework/FileFind.h"
#include "framework/boxes/MessageBoxes.h"

#include <sqlite3.h>

namespace {

// Zeroing starts after these first 32 bytes, which are left as they are, and proceeds in 512-byte
// blocks.
const std::int64_t kContainerHeaderSize = 32;
const DWORD kContainerBlockSize = 512;

} // namespace

// The caller has to take the size beforehand, because the file is already gone by the time this
// checks it.
void SystemEffects::recordFileIfGone(const std::string& path, std::uint64_t size) {
    if (recording_ && !fileExists(path)) report_.add(fileItem(path, size));
}

void SystemEffects::doRemoveFile(const std::string& path) {
    std::uint64_t size = 0;
    if (recording_) fileSize(path, size);
    cleaner_.shredOrDeleteFile(path);
    recordFileIfGone(path, size);
}

void SystemEffects::doRemoveFolderEntry(const FileFindEntry& entry, bool shred, FolderForDeletes& folder) {
    const std::string& path = entry.path;
    const DWORD attributes = entry.attributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // Removes the link, never what it points to.
        const bool removed =
            entry.isDirectory() ? folder.removeFolder(entry.name) : folder.deleteFile(entry.name);
        if (removed) record(linkItem(path));
        return;
    }
    if (shred && cleaner_.options().shredder.shred) {
        // A file gone since the listing is not announced.
        if (fileExists(path)) {
            cleaner_.shredOrDeleteFile(path);
            recordFileIfGone(path, entry.size);
        }
        return;
    }
    // A file gone since the listing just fails to delete.
    if (folder.deleteFile(entry.name)) {
        record(fileItem(path, entry.size));
        return;
    }
    // Only a read-only file refused with access denied gets a second attempt; the error is read
    // right after the failed delete, before any other call can change it.
    if (!(attributes & FILE_ATTRIBUTE_READONLY) || ::GetLastError() != ERROR_ACCESS_DENIED) return;
    if (folder.deleteReadOnlyFile(entry)) record(fileItem(path, entry.size));
}

void SystemEffects::doRemoveEmptiedFolder(const FileFindEntry& entry, FolderForDeletes& folder) {
    if (folder.removeFolder(entry.name))
        record(folderItem(entry.path)); // refused while something in it stayed
}

bool SystemEffects::doZeroContainerData(const std::string& path, std::uint64_t limit, std::uint64_t& length) {
    File file;
    if (!file.openReadWrite(path, File::Share::ReadWrite)) return false;
    length = 0;
    file.length(length);
    std::vector<std::uint8_t> block(kContainerBlockSize);
    const std::vector<std::uint8_t> zeros(kContainerBlockSize, 0);
    // Each block is read, then the same number of bytes is written back as zeros at the same
    // offset. With a limit of 1000, blocks at 32, 544 and 1056 are zeroed, the last one because
    // the limit is checked after writing. A shorter file stops earlier, when a read returns 0
    // bytes.
    for (std::int64_t position = kContainerHeaderSize;; position += kContainerBlockSize) {
        DWORD count = 0;
        if (!file.seek(position) || !file.read(block.data(), kContainerBlockSize, count)) break;
        if (!file.seek(position) || !file.write(zeros.data(), count)) break;
        if (count == 0 || static_cast<std::uint64_t>(position) >= limit) break;
    }
    // The item is recorded with the length measured at opening, even when a seek, read or write
    // ended the loop early; true means only that the file opened.
    record(containerDataItem(path, length));
    return true;
}

bool SystemEffects::doDeleteKeyTree(HKEY root, const std::string& subKey) {
    KeyTreeSize size;
    if (recording_) size = keyTreeSize(root, subKey);
    const bool gone = registry_removal::deleteKeyTree(root, subKey);
    // keys is 0 when not recording or when the tree was absent, so nothing is recorded in either
    // case.
    if (gone && size.keys != 0) record(keyItem(root, subKey, size));
    return gone;
}

void SystemEffects::doDeleteKey(HKEY root, const std::string& subKey) {
    KeyTreeSize size;
    if (recording_) size = keyTreeSize(root, subKey);
    registry_removal::deleteKey(root, subKey);
    // deleteKey returns no result, so success is seen by measuring again; that second measurement
    // runs only when the first one found keys.
    if (size.keys != 0 && keyTreeSize(root, subKey).keys == 0) record(keyItem(root, subKey, size));
}

void SystemEffects::doDeleteValue(HKEY root, const std::string& subKey, const std::string& valueName) {
    const bool existed = recording_ && registryValueExists(root, subKey, valueName);
    registry_removal::deleteValue(root, subKey, valueName);
    if (existed && !registryValueExists(root, subKey, valueName)) record(valueItem(root, subKey, valueName));
}

bool SystemEffects::doDeleteProtectedKeyTree(HKEY root, const std::string& protectedKey, const std::string& target) {
    const std::string userKey = protectedUserKeyPath(protectedKey);
    KeyTreeSize size;
    // An empty user key path leaves the size at zero, so the removal still runs but is not
    // recorded.
    if (recording_ && !userKey.empty()) size = keyTreeSize(root, userKey + "\\" + target);
    const bool gone = ::deleteProtectedKeyTree(root, protectedKey, target);
    if (gone && size.keys != 0) record(keyItem(root, userKey + "\\" + target, size));
    return gone;
}

bool SystemEffects::doOpenProtectedKey(ProtectedUserKey& key, const std::string& relative, bool recursive) {
    return key.open(relative, recursive);
}

void SystemEffects::doRemoveUrlCacheEntries(bool cookies) {
    forEachUrlCacheEntry([this, cookies](const UrlCacheEntry& entry) {
        // The flag selects one side: cookie entries only when true, every other entry when false;
        // each entry that gets deleted is recorded.
        if (isCookieEntry(entry) == cookies && ::deleteUrlCacheEntry(entry.sourceUrl))
            record(cacheEntryItem(entry.sourceUrl));
    });
}

void SystemEffects::doClearUrlHistory() {
    if (::clearUrlHistory()) record(urlHistoryItem());
}

void SystemEffects::doScrubSqliteStore(const std::string& path, const std::vector<AttachedStore>& attached,
                                       const std::vector<std::string>& statements) {
    if (!recording_) {
        ::scrubSqliteStore(path, attached, statements);
        return;
    }
    const std::vector<StatementTarget> targets = statementTargets(statements);
    ::scrubSqliteStore(path, attached, statements, {}, [&](std::size_t index, int result, std::int64_t rows) {
        if (result != SQLITE_OK) return;
        const StatementTarget& target = targets[index];
        if (target.kind == StatementTarget::Vacuum) report_.add(compactItem(path, 0));
        if (target.reported && rows > 0) report_.add(rowsItem(path, target.table, static_cast<std::uint64_t>(rows)));
    });
}

bool SystemEffects::doEditTextStore(const std::string& path, const SpanRule& rule) {
    std::uint64_t before = 0, after = 0;
    if (recording_) fileSize(path, before);
    const bool opened = ::editTextStore(path, rule);
    if (recording_ && opened && fileSize(path, after) && after != before)
        report_.add(textEditItem(path, before > after ? before - after : 0));
    return opened;
}

void SystemEffects::doEmptyRecycleBin() {
    std::uint64_t items = 0, bytes = 0;
    if (recording_) queryRecycleBin(items, bytes);
    ::emptyRecycleBin();
    if (items != 0) record(recycleBinItem(items, bytes));
}

void SystemEffects::doClearShellRecentDocuments() {
    clearRecentDocuments();
    // Recorded without any check of what the list held.
    record(shellRecentDocumentsItem());
}

void SystemEffects::doEmptyClipboard(HWND owner) {
    // Content is tested before emptying, so a clipboard that was already empty is not reported.
    const bool hadContent = clipboardHasContent();
    if (::emptyClipboard(owner) && hadContent) record(clipboardItem());
}

void SystemEffects::doShowMessage(const std::string& caption, const std::string& text) {
    ShowMessage(nullptr, caption, "", text, IDI_MESSAGE);
}
