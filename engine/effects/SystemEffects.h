// The clean's effects: each operation changes the system. While recording is on, what was
// actually removed goes to the report too (the Details after a clean). Files are shredded pass by
// pass when the options ask for it (engine/effects/Shredder.cpp), deleted plainly otherwise.
#pragma once

#include "engine/effects/CleanEffects.h"
#include "engine/effects/ProgressFeed.h"
#include "engine/files/RandomGenerator.h"
#include "framework/File.h"
#include "options/OptionSet.h"

#include <cstdint>
#include <vector>

class PauseGate;

class SystemEffects : public CleanEffects {
  public:
    explicit SystemEffects(OptionSet& options) : options_(options) {}

    // Off at first: the clean records only when someone will look at the figures.
    void setRecording(bool on) { recording_ = on; }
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

    // The progress window of the threaded run and its bar (see ProgressFeed).
    void setProgress(HWND progressWindow, HWND progressBar) { progress_.attach(progressWindow, progressBar); }
    ProgressFeed& progress() { return progress_; }
    // Set while a worker runs the clean, so that long passes hold when the user-interface thread
    // pauses it; nullptr otherwise.
    void setPauseGate(PauseGate* gate) { pauseGate_ = gate; }

    // Not opened also when the file has a second name by the time of the pass.
    enum OverwriteResult { kNotOpened = 0, kOverwriteStopped = 1, kOverwritten = 2, kOverwriteFailed = 3 };
    int overwritePass(const std::string& path, std::uint8_t byte);
    enum VerifyResult {
        kVerifyNotOpened = 0,
        kVerifyStopped = 1,
        kDiffers = 2,
        kVerified = 3,
        kVerifyReadFailed = 4
    };
    int verifyPass(const std::string& path, std::uint8_t byte);
    const std::vector<std::uint8_t>& currentPassBytes() const { return passBytes_; }
    // Reads the stop flag, first holding while the worker is paused.
    bool stopRequested();

  protected:
    OptionSet& options() { return options_; }
    // Every chunk of an overwrite pass goes through here, and the end of every pass.
    virtual bool writePassChunk(File& file, const std::uint8_t* data, DWORD size);
    virtual bool endPass(File& file);
    // Every chunk a verification reads goes through here.
    virtual bool readPassChunk(File& file, std::uint8_t* buffer, DWORD size, DWORD& got);
    // Gives a shredded file its random name before the delete.
    virtual bool renameShreddedFile(const std::string& from, const std::string& to);

  private:
    void record(const EffectItem& item) {
        if (recording_) report_.add(item);
    }
    // Records the item when its path went, or reports it as stayed with the reason of `error`.
    void settle(const EffectItem& item, const std::string& path, DWORD error);
    void reportKeyStayed(HKEY root, const std::string& subKey);
    // What one statement of a scrub did: rows removed (when recording), or the database left and
    // why (once: `stayed` says whether it was already).
    void noteStatement(const std::string& path, const ScrubStatement& statement, bool reported, int result,
                       std::int64_t rows, bool& stayed);

    // Shredding. A link, or a file with more than one name, loses this name only: overwriting it
    // would destroy what the other names hold.
    void shredOrDeleteFile(const std::string& path);
    // Shreds or deletes the old content a rewrite set aside; what stays is reported.
    void destroySetAside(const std::string& old);
    // True when the file was overwritten and deleted. A file whose pass could not be written or
    // read back, or (when the method deletes only verified files) did not verify, stays as it is
    // by then and is reported as staying; a stop or a file that cannot be opened leaves it unreported.
    bool shredFile(const std::string& path);
    const ShredMethod* selectedMethod() const;
    // The path under which a shredded file is deleted: a random name of the same length in the same
    // folder, or its own when no such rename succeeds.
    std::string hideName(const std::string& path);
    void emptyFile(const std::string& path);
    bool openPassFile(const std::string& path, File& file, std::uint64_t& size, std::uint64_t& counter);

    OptionSet& options_;
    bool recording_ = false;
    bool unattended_ = false;
    ProgressFeed progress_;
    PauseGate* pauseGate_ = nullptr;
    RandomGenerator random_;
    std::vector<std::uint8_t> passBytes_;
};
