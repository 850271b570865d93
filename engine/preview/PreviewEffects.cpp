#include "engine/preview/PreviewEffects.h"

#include "engine/effects/EffectItems.h"
#include "engine/registry/KeyAccess.h"
#include "engine/registry/RegistryRemoval.h"
#include "engine/stores/CookieEntryHost.h"
#include "engine/stores/StoreFilterRead.h"
#include "engine/stores/StoreScrub.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Shell.h"
#include "engine/platform/UrlCache.h"
#include "framework/File.h"
#include "framework/FileFind.h"
#include "framework/FileReplace.h"

#include <sqlite3.h>

namespace {

EffectItem stays(EffectItem item, const std::string& reason) {
    item.stays = reason;
    return item;
}

EffectItem inUse(const EffectItem& item) {
    return stays(item, "in use");
}

} // namespace

void PreviewEffects::checkCancel() const {
    if (cancel_ && cancel_->load()) throw PreviewCancelled();
}

void PreviewEffects::record(const EffectItem& item) {
    checkCancel();
    report_.add(item);
    if (item.staying()) inUse_.insert(item.what);
    if (found_) found_->store(report_.itemCount());
}

void PreviewEffects::recordFile(const std::string& path, std::uint64_t size) {
    const EffectItem item = fileItem(path, size);
    record(fileInUse(path) ? inUse(item) : item);
}

bool PreviewEffects::removedEarlier(const std::string& path) const {
    return report_.contains(EffectKind::File, path) && !inUse_.count(path);
}

void PreviewEffects::removeFile(const std::string& path) {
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

void PreviewEffects::removeFolderEntry(const FileFindEntry& entry, bool, FolderForDeletes&) {
    if (entry.isReparsePoint()) {
        record(linkItem(entry.path));
        return;
    }
    recordFile(entry.path, entry.size);
}

void PreviewEffects::removeEmptiedFolder(const FileFindEntry& entry, FolderForDeletes&) {
    // The clean removes the folder only when nothing in it stayed.
    const std::string& path = entry.path;
    const std::string inside = path + "\\";
    const auto next = inUse_.lower_bound(inside);
    const bool keepsSomething = next != inUse_.end() && next->compare(0, inside.size(), inside) == 0;
    record(keepsSomething ? inUse(folderItem(path)) : folderItem(path));
}

bool PreviewEffects::zeroContainerData(const std::string& path, std::uint64_t, std::uint64_t& length) {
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

bool PreviewEffects::deleteKeyTree(HKEY root, const std::string& subKey) {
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

void PreviewEffects::deleteKey(HKEY root, const std::string& subKey) {
    checkCancel();
    // A key with sub-keys is refused by the system: the clean leaves it.
    const KeyTreeSize size = keyTreeSize(root, subKey);
    if (size.keys == 1) record(keyItem(root, subKey, size));
}

void PreviewEffects::deleteValue(HKEY root, const std::string& subKey, const std::string& valueName) {
    checkCancel();
    if (registryValueExists(root, subKey, valueName)) record(valueItem(root, subKey, valueName));
}

bool PreviewEffects::deleteProtectedKeyTree(HKEY root, const std::string& protectedKey,
                                            const std::string& target) {
    checkCancel();
    const std::string userKey = protectedUserKeyPath(protectedKey);
    if (userKey.empty()) return false;
    // Its access list may keep even the reading out; without opening it nothing more is known.
    const KeyTreeSize size = keyTreeSize(root, userKey + "\\" + target);
    if (size.keys == 0) return false;
    record(keyItem(root, userKey + "\\" + target, size));
    return true;
}

bool PreviewEffects::openProtectedKey(ProtectedUserKey&, const std::string&, bool) {
    return true; // the preview reads what the key's own list lets it read
}

void PreviewEffects::removeUrlCacheEntries(bool cookies, const CookieKeepList* keep) {
    // WinINet sets its containers up on first use: where it never ran, there is nothing to list,
    // and asking would create them.
    if (!urlCacheInUse()) return;
    forEachUrlCacheEntry([this, cookies, keep](const UrlCacheEntry& entry) {
        if (isCookieEntry(entry) == cookies && !(cookies && keepsCookieEntry(keep, entry.sourceUrl)))
            record(cacheEntryItem(entry.sourceUrl));
    });
}

void PreviewEffects::clearUrlHistory() {
    if (urlHistoryStored()) record(urlHistoryItem());
}

void PreviewEffects::scrubSqliteStore(const std::string& path, const std::vector<AttachedStore>& attached,
                                      const std::vector<ScrubStatement>& statements) {
    checkCancel();
    std::vector<std::string> attachedInUse;
    sqlite3* copy = databases_.copyOf(path, attached, attachedInUse);
    if (!copy) {
        if (databases_.lastFailure() == SQLITE_TOOBIG)
            record(rowsItem(path, "(the whole database, too large to count in a preview)", 0));
        else if (fileExists(path))
            record(inUse(rowsItem(path, "(the whole database)", 0)));
        return;
    }
    for (const std::string& other : attachedInUse)
        record(inUse(rowsItem(other, "(the whole database)", 0)));
    const std::vector<bool> reported = reportedStatements(statements);
    // The statements run on the copy as the scrub runs them on the file; a compaction is not run,
    // only the free space it would give back is measured where it stands.
    std::size_t first = 0;
    auto runUpTo = [&](std::size_t end) {
        const std::vector<ScrubStatement> block(statements.begin() + first, statements.begin() + end);
        runScrubStatements(copy, block, {}, [&](std::size_t index, int result, std::int64_t rows) {
            if (result == SQLITE_OK && reported[first + index] && rows > 0)
                record(rowsItem(path, block[index].table, static_cast<std::uint64_t>(rows)));
        });
    };
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (statements[i].kind != ScrubStatement::Compact) continue;
        checkCancel();
        runUpTo(i);
        first = i + 1;
        const sqlite3_int64 freeBytes =
            pragmaValue(copy, "PRAGMA freelist_count") * pragmaValue(copy, "PRAGMA page_size");
        record(compactItem(path, static_cast<std::uint64_t>(freeBytes)));
    }
    runUpTo(statements.size());
}

bool PreviewEffects::editTextStore(const std::string& path, const SpanRule& rule) {
    finishInterruptedRewrite(path);
    // The clean opens the file for writing: a read-only file, or one held open, ends its step.
    const DWORD attributes = fileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    std::uint64_t size = 0;
    if (fileSize(path, size) && size > kMaxWholeFileBytes) {
        record(stays(textEditItem(path, 0), tooLargeToReadText()));
        return true;
    }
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

void PreviewEffects::filterStore(const std::string& path, const std::string& records,
                                 const StoreFilter& filter) {
    checkCancel();
    std::string bytes;
    DWORD error = ERROR_SUCCESS;
    const StoreRead read = readStoreForFilter(path, bytes, error);
    if (read == StoreRead::gone) return;
    if (read != StoreRead::read) {
        record(stays(rowsItem(path, records, 0), storeReadFailure(path, read, error)));
        return;
    }
    const std::optional<FilteredStore> filtered = filter(bytes);
    if (!filtered) return;
    // The clean puts a new file in this one's place, which a program holding it open prevents.
    if (fileInUse(path))
        record(inUse(rowsItem(path, records, 0)));
    else if (filtered->removed > 0)
        record(rowsItem(path, records, filtered->removed));
}

void PreviewEffects::finishInterruptedRewrite(const std::string& path) {
    checkCancel();
    // The clean removes both names an interrupted rewrite leaves (a folder or a link under them
    // is no leftover of its).
    for (const std::string& leftover : {setAsidePath(path), replacementPath(path)}) {
        const DWORD attributes = fileAttributes(leftover);
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        std::uint64_t size = 0;
        fileSize(leftover, size);
        recordFile(leftover, size);
    }
}

void PreviewEffects::emptyRecycleBin() {
    std::uint64_t items = 0, bytes = 0;
    if (queryRecycleBin(items, bytes) && items != 0) record(recycleBinItem(items, bytes));
}

void PreviewEffects::clearShellRecentDocuments() {
    record(shellRecentDocumentsItem());
}

void PreviewEffects::emptyClipboard(HWND) {
    if (clipboardHasContent()) record(clipboardItem());
}

void PreviewEffects::showMessage(const std::string&, const std::string&) {}
