#include "engine/effects/SystemEffects.h"

#include "engine/effects/EffectItems.h"
#include "engine/registry/KeyAccess.h"
#include "engine/registry/RegistryRemoval.h"
#include "engine/stores/CookieEntryHost.h"
#include "engine/stores/StoreFilterRead.h"
#include "engine/stores/StoreScrub.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/FileChanges.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Shell.h"
#include "engine/platform/StayReasons.h"
#include "engine/platform/UrlCache.h"
#include "engine/platform/UrlHistory.h"
#include "framework/File.h"
#include "framework/FileFind.h"
#include "framework/FileReplace.h"
#include "framework/boxes/MessageBoxes.h"

#include <sqlite3.h>

namespace {

const std::int64_t kContainerHeaderSize = 32;
const DWORD kContainerBlockSize = 512;

// Whether a path is still there after its removal failed. A path too long for the plain calls
// cannot be asked about; only "not found" says it went.
bool stillThere(const std::string& path) {
    if (fileExists(path)) return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return false;
    return error != ERROR_PATH_NOT_FOUND || isTooLong(path);
}

// The store's words for a failed SQLite statement that leaves its rows; nothing for the failures
// that are no one's fault (a table this version of the program does not have). SQLite says only
// that it could not open or read a file that its program holds without sharing: once our own
// connection is closed (`closedPath`, empty while it is open) the file says why.
const char* scrubStayReason(int result, const std::string& closedPath = std::string()) {
    const auto heldElsewhere = [&] { return !closedPath.empty() && fileInUse(closedPath); };
    switch (result & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "database locked";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return heldElsewhere() ? "in use" : "access refused";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return "not a readable database";
    case SQLITE_FULL:
        return "disk full";
    case SQLITE_IOERR:
        return heldElsewhere() ? "in use" : "read or write error";
    default:
        return nullptr;
    }
}

} // namespace

void SystemEffects::settle(const EffectItem& item, const std::string& path, DWORD error) {
    if (!stillThere(path)) {
        record(item);
        return;
    }
    reportStayed(item, removalFailure(path, error));
}

void SystemEffects::removeFile(const std::string& path) {
    std::uint64_t size = 0;
    fileSize(path, size);
    shredOrDeleteFile(path);
    settle(fileItem(path, size), path, ::GetLastError());
}

void SystemEffects::removeFileOrLeaveIt(const std::string& path) {
    std::uint64_t size = 0;
    fileSize(path, size);
    shredOrDeleteFile(path);
    if (!fileExists(path)) record(fileItem(path, size));
}

void SystemEffects::removeFolderEntry(const FileFindEntry& entry, bool shred, FolderForDeletes& folder) {
    const std::string& path = entry.path;
    const DWORD attributes = entry.attributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // Removes the link, never what it points to.
        const bool removed =
            entry.isDirectory() ? folder.removeFolder(entry.name) : folder.deleteFile(entry.name);
        const DWORD error = ::GetLastError();
        if (removed)
            record(linkItem(path));
        else if (!isGoneError(error))
            reportStayed(linkItem(path), removalFailure(path, error));
        return;
    }
    if (shred && options_.shredder.shred) {
        // A file gone since the listing is not announced.
        if (fileExists(path)) {
            shredOrDeleteFile(path);
            settle(fileItem(path, entry.size), path, ::GetLastError());
        }
        return;
    }
    if (folder.deleteFile(entry.name)) {
        record(fileItem(path, entry.size));
        return;
    }
    DWORD error = ::GetLastError();
    if (isGoneError(error) && !isTooLong(path)) return; // gone since the listing
    if ((attributes & FILE_ATTRIBUTE_READONLY) && error == ERROR_ACCESS_DENIED) {
        if (folder.deleteReadOnlyFile(entry)) {
            record(fileItem(path, entry.size));
            return;
        }
        error = ::GetLastError();
    }
    reportStayed(fileItem(path, entry.size), removalFailure(path, error));
}

void SystemEffects::removeEmptiedFolder(const FileFindEntry& entry, FolderForDeletes& folder) {
    const std::string& path = entry.path;
    if (folder.removeFolder(entry.name)) {
        record(folderItem(path));
        return;
    }
    // A folder that keeps something is no item of its own: what stayed in it was reported.
    const DWORD error = ::GetLastError();
    if (error != ERROR_DIR_NOT_EMPTY && !(isGoneError(error) && !isTooLong(path)))
        reportStayed(folderItem(path), removalFailure(path, error));
}

bool SystemEffects::zeroContainerData(const std::string& path, std::uint64_t limit, std::uint64_t& length) {
    File file;
    if (!file.openReadWrite(path, File::Share::ReadWrite)) {
        const DWORD error = file.lastError();
        if (stillThere(path)) {
            std::uint64_t size = 0;
            fileSize(path, size);
            reportStayed(fileItem(path, size), removalFailure(path, error));
        }
        return false;
    }
    length = 0;
    file.length(length);
    std::vector<std::uint8_t> block(kContainerBlockSize);
    const std::vector<std::uint8_t> zeros(kContainerBlockSize, 0);
    for (std::int64_t position = kContainerHeaderSize;; position += kContainerBlockSize) {
        DWORD count = 0;
        if (!file.seek(position) || !file.read(block.data(), kContainerBlockSize, count)) break;
        if (!file.seek(position) || !file.write(zeros.data(), count)) break;
        if (count == 0 || static_cast<std::uint64_t>(position) >= limit) break;
    }
    record(containerDataItem(path, length));
    return true;
}

bool SystemEffects::deleteKeyTree(HKEY root, const std::string& subKey) {
    KeyTreeSize size;
    if (recording_) size = keyTreeSize(root, subKey);
    const bool gone = registry_removal::deleteKeyTree(root, subKey);
    if (gone && size.keys != 0) record(keyItem(root, subKey, size));
    if (!gone) reportKeyStayed(root, subKey);
    return gone;
}

void SystemEffects::reportKeyStayed(HKEY root, const std::string& subKey) {
    const KeyTreeSize left = keyTreeSize(root, subKey);
    if (left.keys != 0) reportStayed(keyItem(root, subKey, left), "access refused");
}

void SystemEffects::deleteKey(HKEY root, const std::string& subKey) {
    const KeyTreeSize size = keyTreeSize(root, subKey);
    registry_removal::deleteKey(root, subKey);
    if (size.keys == 0) return;
    const KeyTreeSize left = keyTreeSize(root, subKey);
    if (left.keys == 0)
        record(keyItem(root, subKey, size));
    else if (left.keys == 1) // a key with sub-keys is not this operation's to remove
        reportStayed(keyItem(root, subKey, left), "access refused");
}

void SystemEffects::deleteValue(HKEY root, const std::string& subKey, const std::string& valueName) {
    if (!registryValueExists(root, subKey, valueName)) return;
    registry_removal::deleteValue(root, subKey, valueName);
    if (!registryValueExists(root, subKey, valueName))
        record(valueItem(root, subKey, valueName));
    else
        reportStayed(valueItem(root, subKey, valueName), "access refused");
}

bool SystemEffects::deleteProtectedKeyTree(HKEY root, const std::string& protectedKey,
                                           const std::string& target) {
    const std::string userKey = protectedUserKeyPath(protectedKey);
    KeyTreeSize size;
    if (recording_ && !userKey.empty()) size = keyTreeSize(root, userKey + "\\" + target);
    const bool gone = ::deleteProtectedKeyTree(root, protectedKey, target);
    if (gone && size.keys != 0) record(keyItem(root, userKey + "\\" + target, size));
    if (!gone && !userKey.empty()) reportKeyStayed(root, userKey + "\\" + target);
    return gone;
}

bool SystemEffects::openProtectedKey(ProtectedUserKey& key, const std::string& relative, bool recursive) {
    return key.open(relative, recursive);
}

void SystemEffects::removeUrlCacheEntries(bool cookies, const CookieKeepList* keep) {
    forEachUrlCacheEntry([this, cookies, keep](const UrlCacheEntry& entry) {
        if (isCookieEntry(entry) != cookies) return;
        if (cookies && keepsCookieEntry(keep, entry.sourceUrl)) return;
        if (::deleteUrlCacheEntry(entry.sourceUrl))
            record(cacheEntryItem(entry.sourceUrl));
        else if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            reportStayed(cacheEntryItem(entry.sourceUrl), "in use");
    });
}

void SystemEffects::clearUrlHistory() {
    if (!urlHistoryStored()) return;
    if (::clearUrlHistory())
        record(urlHistoryItem());
    else
        reportStayed(urlHistoryItem(), "the history object could not be started");
}

void SystemEffects::noteStatement(const std::string& path, const ScrubStatement& statement, bool reported,
                                  int result, std::int64_t rows, bool& stayed) {
    if (result != SQLITE_OK) {
        const char* reason = scrubStayReason(result);
        // Each of these holds every table alike (a lock, a file that is no database, a full disk):
        // the database stays as one item, however many statements it failed.
        if (!reason || stayed) return;
        stayed = true;
        reportStayed(rowsItem(path, "(the whole database)", 0), reason);
        return;
    }
    if (!recording_) return;
    if (statement.kind == ScrubStatement::Compact) report_.add(compactItem(path, 0));
    if (reported && rows > 0) report_.add(rowsItem(path, statement.table, static_cast<std::uint64_t>(rows)));
}

void SystemEffects::scrubSqliteStore(const std::string& path, const std::vector<AttachedStore>& attached,
                                     const std::vector<ScrubStatement>& statements) {
    const std::vector<bool> reported = reportedStatements(statements);
    bool stayed = false;
    const int opened = ::scrubSqliteStore(
        path, attached, statements, {}, [&](std::size_t index, int result, std::int64_t rows) {
            noteStatement(path, statements[index], reported[index], result, rows, stayed);
        });
    if (opened == SQLITE_OK || !fileExists(path)) return;
    const char* reason = scrubStayReason(opened, path);
    reportStayed(rowsItem(path, "(the whole database)", 0), reason ? reason : "could not be opened");
}

bool SystemEffects::editTextStore(const std::string& path, const SpanRule& rule) {
    finishInterruptedRewrite(path);
    std::uint64_t before = 0, after = 0;
    fileSize(path, before);
    if (before > kMaxWholeFileBytes) {
        reportStayed(textEditItem(path, 0), tooLargeToReadText());
        return true; // the next file of the list is not too large for that
    }
    const bool opened = ::editTextStore(path, rule, [this](const std::string& old) { destroySetAside(old); });
    if (!opened) {
        const DWORD error = ::GetLastError();
        if (stillThere(path)) reportStayed(textEditItem(path, 0), removalFailure(path, error));
        return false;
    }
    if (recording_ && fileSize(path, after) && after != before)
        report_.add(textEditItem(path, before > after ? before - after : 0));
    return true;
}

void SystemEffects::filterStore(const std::string& path, const std::string& records,
                                const StoreFilter& filter) {
    std::string bytes;
    DWORD error = ERROR_SUCCESS;
    const StoreRead read = readStoreForFilter(path, bytes, error);
    if (read == StoreRead::gone) return;
    if (read != StoreRead::read) {
        reportStayed(rowsItem(path, records, 0), storeReadFailure(path, read, error));
        return;
    }
    const std::optional<FilteredStore> filtered = filter(bytes);
    if (!filtered) return;
    // The old content is shredded as a removed file is (or deleted when shredding is off), not
    // left behind on the disk by the replace.
    const std::string old = setAsidePath(path);
    if (!replaceFileContentKeepingOld(path, filtered->bytes.data(),
                                      static_cast<DWORD>(filtered->bytes.size()), old, error)) {
        reportStayed(rowsItem(path, records, 0), removalFailure(path, error));
        return;
    }
    destroySetAside(old);
    if (filtered->removed > 0) record(rowsItem(path, records, filtered->removed));
}

void SystemEffects::destroySetAside(const std::string& old) {
    shredOrDeleteFile(old);
    if (fileExists(old)) reportStayed(fileItem(old, 0), removalFailure(old, ::GetLastError()));
}

void SystemEffects::finishInterruptedRewrite(const std::string& path) {
    const std::string old = setAsidePath(path);
    const std::string temporary = replacementPath(path);
    std::uint64_t oldSize = 0, temporarySize = 0;
    fileSize(old, oldSize);
    const DWORD attributes = fileAttributes(temporary);
    // A folder or a link of that name is none of this program's making.
    const bool hadTemporary = attributes != INVALID_FILE_ATTRIBUTES &&
                              !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
                              fileSize(temporary, temporarySize);
    switch (finishInterruptedReplace(path, old)) {
    case SetAsideLeftover::none:
        break;
    case SetAsideLeftover::oldContent:
        destroySetAside(old);
        if (!fileExists(old)) record(fileItem(old, oldSize));
        break;
    case SetAsideLeftover::secondName:
    case SetAsideLeftover::putBack:
        record(fileItem(old, oldSize));
        break;
    case SetAsideLeftover::notFinished:
        reportStayed(fileItem(old, oldSize), removalFailure(old, ::GetLastError()));
        break;
    }
    if (!hadTemporary) return;
    if (fileExists(temporary))
        reportStayed(fileItem(temporary, temporarySize), removalFailure(temporary, ::GetLastError()));
    else
        record(fileItem(temporary, temporarySize));
}

void SystemEffects::emptyRecycleBin() {
    std::uint64_t items = 0, bytes = 0;
    if (recording_) queryRecycleBin(items, bytes);
    ::emptyRecycleBin();
    if (items != 0) record(recycleBinItem(items, bytes));
}

void SystemEffects::clearShellRecentDocuments() {
    clearRecentDocuments();
    record(shellRecentDocumentsItem());
}

void SystemEffects::emptyClipboard(HWND owner) {
    const bool hadContent = clipboardHasContent();
    if (::emptyClipboard(owner) && hadContent) record(clipboardItem());
}

void SystemEffects::showMessage(const std::string& caption, const std::string& text) {
    if (unattended_) {
        EffectItem item;
        item.what = text;
        for (char& c : item.what)
            if (c == '\n' || c == '\r') c = ' ';
        reportStayed(item, caption);
        return;
    }
    ShowMessage(nullptr, caption, "", text, IDI_MESSAGE);
}
