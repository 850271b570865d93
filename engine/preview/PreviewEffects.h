// The preview's effects: each operation only lists what the clean would remove, in its report,
// and changes nothing at all: no file, key, value, database byte, timestamp or cache entry is
// written, databases are opened read-only, no box appears and no program is asked to close.
// What a program holds open is listed as in use, since the clean cannot remove it either.
#pragma once

#include "engine/effects/CleanEffects.h"
#include "engine/preview/PreviewDatabases.h"

#include <atomic>
#include <cstdint>
#include <set>

// Thrown out of a task when the preview is cancelled; caught where the preview runs.
struct PreviewCancelled {};

class PreviewEffects : public CleanEffects {
  public:
    // The preview stops at the next effect once `cancel` is set; `found`, when given, counts the
    // items listed so far for another thread to read.
    explicit PreviewEffects(const std::atomic<bool>* cancel = nullptr,
                            std::atomic<std::uint64_t>* found = nullptr)
        : cancel_(cancel), found_(found) {}

    bool mayAsk() const override { return false; }

    void removeFile(const std::string& path) override;
    void removeFileOrLeaveIt(const std::string& path) override { removeFile(path); }
    void removeFolderEntry(const FileFindEntry& entry, bool shred, FolderForDeletes& folder) override;
    void removeEmptiedFolder(const FileFindEntry& entry, FolderForDeletes& folder) override;
    bool zeroContainerData(const std::string& path, std::uint64_t limit, std::uint64_t& length) override;
    bool deleteKeyTree(HKEY root, const std::string& subKey) override;
    void deleteKey(HKEY root, const std::string& subKey) override;
    void deleteValue(HKEY root, const std::string& subKey, const std::string& valueName) override;
    bool deleteProtectedKeyTree(HKEY root, const std::string& protectedKey,
                                const std::string& target) override;
    bool openProtectedKey(ProtectedUserKey& key, const std::string& relative, bool recursive) override;
    void removeUrlCacheEntries(bool cookies, const CookieKeepList* keep) override;
    void clearUrlHistory() override;
    void scrubSqliteStore(const std::string& path, const std::vector<AttachedStore>& attached,
                          const std::vector<ScrubStatement>& statements) override;
    bool editTextStore(const std::string& path, const SpanRule& rule) override;
    void filterStore(const std::string& path, const std::string& records, const StoreFilter& filter) override;
    void finishInterruptedRewrite(const std::string& path) override;
    void emptyRecycleBin() override;
    void clearShellRecentDocuments() override;
    void emptyClipboard(HWND owner) override;
    void showMessage(const std::string& caption, const std::string& text) override;

  private:
    void checkCancel() const;
    void record(const EffectItem& item);
    void recordFile(const std::string& path, std::uint64_t size);
    // Whether a removal listed earlier in this preview would have taken the file away, so that the
    // clean would find it gone by now.
    bool removedEarlier(const std::string& path) const;

    const std::atomic<bool>* cancel_;
    std::set<std::string> inUse_; // the files and folders listed as in use
    std::atomic<std::uint64_t>* found_;
    PreviewDatabases databases_;
};
