// Every change a clean task makes to the system goes through one of these operations: the clean
// performs them (SystemEffects), the preview only lists them (PreviewEffects). A task reaches them
// through its cleaner: cleaner.effects().deleteKeyTree(HKEY_CURRENT_USER, path). Reading (listing
// folders, opening keys to read, testing that a file exists) needs no effect.
#pragma once

#include "engine/effects/EffectReport.h"
#include "engine/stores/SpanRule.h"
#include "engine/stores/StoreFilter.h"
#include "engine/stores/StoreScrub.h"
#include "engine/run/TaskTable.h"
#include "options/CookieKeepList.h"

#include <windows.h>

#include <string>
#include <vector>

struct FileFindEntry;
class FolderForDeletes;
class ProtectedUserKey;

class CleanEffects {
  public:
    virtual ~CleanEffects() = default;

    // The effects that follow belong to this step's task (cleanStepName names it in the report).
    void beginStep(CleanStep step) { report_.beginOption(cleanStepName(step)); }
    // What was removed (clean) or would be (preview) since the report was last cleared.
    EffectReport& report() { return report_; }

    // Files and folders. removeFile shreds the file first when shredding is on; a folder walk hands
    // each file or link it meets to removeFolderEntry (links go as links, never what they point
    // to), and each emptied sub-folder to removeEmptiedFolder, which leaves a folder that is not
    // empty alone.
    virtual void removeFile(const std::string& path) = 0;
    // The same for a file whose staying is no failure (a container file that is zeroed when its
    // program holds it): what stays is not reported.
    virtual void removeFileOrLeaveIt(const std::string& path) = 0;
    // `folder` is the walked folder, opened once: its entries are removed relative to it.
    virtual void removeFolderEntry(const FileFindEntry& entry, bool shred, FolderForDeletes& folder) = 0;
    virtual void removeEmptiedFolder(const FileFindEntry& entry, FolderForDeletes& folder) = 0;
    // Zeros an in-use container file after its header, block by block up to the first block at or
    // beyond `limit`. False when the file cannot be opened (also when it is gone); `length` is
    // the file's length.
    virtual bool zeroContainerData(const std::string& path, std::uint64_t limit, std::uint64_t& length) = 0;

    // Registry, also in the 64-bit view under WOW64 (engine/registry/RegistryRemoval.h says how).
    virtual bool deleteKeyTree(HKEY root, const std::string& subKey) = 0;
    virtual void deleteKey(HKEY root, const std::string& subKey) = 0;
    virtual void deleteValue(HKEY root, const std::string& subKey, const std::string& valueName) = 0;
    void deleteValue(const std::string& subKeyOfCurrentUser, const std::string& valueName) {
        deleteValue(HKEY_CURRENT_USER, subKeyOfCurrentUser, valueName);
    }
    // The tree below the user's key under a key protected by its access list (engine/registry/KeyAccess.h).
    virtual bool deleteProtectedKeyTree(HKEY root, const std::string& protectedKey,
                                        const std::string& target) = 0;
    // Gives the open access list to the user's key below a protected key (or to a key below it).
    virtual bool openProtectedKey(ProtectedUserKey& key, const std::string& relative, bool recursive) = 0;

    // Caches and stores. The WinINet cache's cookie entries, or all its other entries. `keep`, when
    // given, keeps the cookie entries of the hosts it keeps.
    virtual void removeUrlCacheEntries(bool cookies, const CookieKeepList* keep = nullptr) = 0;
    // Internet Explorer's URL history object (its ClearHistory call).
    virtual void clearUrlHistory() = 0;
    // engine/stores/StoreScrub.h tells what these two do.
    virtual void scrubSqliteStore(const std::string& path, const std::vector<AttachedStore>& attached,
                                  const std::vector<ScrubStatement>& statements) = 0;
    void scrubSqliteStore(const std::string& path, const std::vector<ScrubStatement>& statements) {
        scrubSqliteStore(path, {}, statements);
    }
    virtual bool editTextStore(const std::string& path, const SpanRule& rule) = 0;
    // Replaces the whole file with what `filter` makes of its bytes, so that a crash leaves the old
    // file or the new one; the records that go are listed as its rows of `records` ("cookies"). A
    // link, or a file with a second name, is never written through: it stays, reported as staying.
    virtual void filterStore(const std::string& path, const std::string& records,
                             const StoreFilter& filter) = 0;
    // What a rewrite of `path` by filterStore, cut short, left beside it: the old content set aside
    // (setAsidePath) goes as filterStore would have destroyed it, the new content's temporary name
    // is removed, and a file whose name the rewrite had taken away gets it back. Runs before the
    // file is read, so that a leftover never keeps the file from being cleaned.
    virtual void finishInterruptedRewrite(const std::string& path) = 0;

    // System-wide histories.
    virtual void emptyRecycleBin() = 0;
    virtual void clearShellRecentDocuments() = 0;
    virtual void emptyClipboard(HWND owner) = 0;

    // Something a task meant to remove stays (in use, access refused, path too long, refused by a
    // guard, skipped): it is listed with its reason whether or not the clean records what went, so
    // that the end of a clean can say how much stayed and what.
    void reportStayed(EffectItem item, const std::string& reason) {
        item.stays = reason;
        report_.add(item);
    }

    // A host whose cookies or site data entries a cookies option removes (or would), or keeps for
    // the keep list: listed under the option in the host's comparable form (options/CookieKeepList.h),
    // counted in no figure. A host reported again by the same option adds to its counts.
    void reportCookieHost(const std::string& host, std::uint64_t cookies, std::uint64_t siteData, bool kept) {
        EffectItem item;
        item.kind = EffectKind::CookieHost;
        item.what = comparableHost(host);
        item.count = cookies;
        item.values = siteData;
        item.kept = kept;
        report_.add(item);
    }

    // A box a task shows on the way (a preview shows none).
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // Whether a task may ask the user to close a program first. A preview asks nothing: it lists
    // what the program holds open as in use.
    virtual bool mayAsk() const = 0;

  protected:
    EffectReport report_;
};

// "HKCU\Software\...", "HKLM\..." for the report.
std::string registryPathText(HKEY root, const std::string& subKey);
