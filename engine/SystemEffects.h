// The clean's effects: each operation changes the system. While recording is on, what was
// actually removed goes to the report too (the Details after a clean).
#pragma once

#include "engine/CleanEffects.h"

class Cleaner;

// The report's words for why a file or folder stays after its removal failed with `error`:
// "in use", "access refused", "path too long"...
std::string removalFailure(const std::string& path, DWORD error);

class SystemEffects : public CleanEffects {
  public:
    explicit SystemEffects(Cleaner& cleaner) : cleaner_(cleaner) {}

    // Off at first: the clean records only when someone will look at the figures.
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    // A run nobody watches (the command line) shows no box and asks nothing: a message a task
    // would show is listed as something that stays, with the message's caption as the reason.
    void setUnattended(bool on) { unattended_ = on; }
    bool mayAsk() const override { return !unattended_; }

    void removeFile(const std::string& path) override;
    void removeFileOrLeaveIt(const std::string& path) override;
    void removeFolderEntry(const FileFindEntry& entry, bool shred, FolderForDeletes& folder) override;
    void removeEmptiedFolder(const FileFindEntry& entry, FolderForDeletes& folder) override;
    bool zeroContainerData(const std::string& path, std::uint64_t limit, std::uint64_t& length) override;
    bool deleteKeyTree(HKEY root, const std::string& subKey) override;
    void deleteKey(HKEY root, const std::string& subKey) override;
    void deleteValue(HKEY root, const std::string& subKey, const std::string& valueName) override;
    bool deleteProtectedKeyTree(HKEY root, const std::string& protectedKey, const std::string& target) override;
    bool openProtectedKey(ProtectedUserKey& key, const std::string& relative, bool recursive) override;
    void removeUrlCacheEntries(bool cookies) override;
    void clearUrlHistory() override;
    void scrubSqliteStore(const std::string& path, const std::vector<AttachedStore>& attached,
                            const std::vector<ScrubStatement>& statements) override;
    bool editTextStore(const std::string& path, const SpanRule& rule) override;
    void emptyRecycleBin() override;
    void clearShellRecentDocuments() override;
    void emptyClipboard(HWND owner) override;
    void showMessage(const std::string& caption, const std::string& text) override;

  private:
    void record(const EffectItem& item) {
        if (recording_) report_.add(item);
    }
    // Records the item when its path went, or reports it as stayed with the reason of `error`.
    void settle(const EffectItem& item, const std::string& path, DWORD error);
    void reportKeyStayed(HKEY root, const std::string& subKey);
    // What one statement of a scrub did: rows removed (when recording), or rows left and why.
    void noteStatement(const std::string& path, const ScrubStatement& statement, bool reported, int result,
                       std::int64_t rows);

    Cleaner& cleaner_;
    bool recording_ = false;
    bool unattended_ = false;
};
