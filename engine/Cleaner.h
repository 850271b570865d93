// The cleaner: the single object whose operations are the clean tasks, with the file primitives
// they share (removal, shredding, folder walks) and the state of the shredder.
#pragma once

#include "engine/CleanEffects.h"
#include "engine/FolderGuardRules.h"
#include "engine/RandomGenerator.h"
#include "engine/TaskTable.h"
#include "framework/File.h"
#include "options/OptionSet.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FolderForDeletes;
class PauseGate;
class SystemEffects;

// Sent (posted) to the progress window of a threaded run.
const UINT kMsgCleanRunEnded = 10008;
const UINT kMsgShreddingFile = 10010;

using FolderList = std::vector<std::string>;

class Cleaner {
  public:
    explicit Cleaner(OptionSet& options);
    virtual ~Cleaner();
    Cleaner(const Cleaner&) = delete;
    Cleaner& operator=(const Cleaner&) = delete;

    OptionSet& options() { return options_; }

    // Where every change the tasks make goes: the system itself unless other effects were set
    // (nullptr restores the system's).
    CleanEffects& effects() { return *effects_; }
    SystemEffects& systemEffects() { return *systemEffects_; }
    void setEffects(CleanEffects* effects);
    // Clears what the system's effects recorded, before a clean whose report is to stand alone.
    void forgetLastReport();

    // The progress window of the threaded run and its bar; both stay set after the window closes.
    void setProgress(HWND progressWindow, HWND progressBar);
    // Set while a worker runs the clean, so that long loops hold when the user-interface thread
    // pauses it; nullptr otherwise.
    void setPauseGate(PauseGate* gate) { pauseGate_ = gate; }

    // Performs one step of a clean. False when the step has no task (a table row without one). A
    // task that throws is reported as a stayed item of its step (a preview's cancel goes on up).
    virtual bool perform(CleanStep step, HWND clipboardOwner);
    // Called as a run of steps starts (a clean, a page's clear, a watch's steps).
    void beginRun();
    // True the first time a run asks about `what`: a wait that serves every task of a run, such
    // as the one for a closing browser, is made once.
    bool firstTimeThisRun(const std::string& what);

    // Files and shredding. removeFile goes through the effects, which end in shredOrDeleteFile
    // when they change the system.
    void removeFile(const std::string& path);
    // A link, or a file with more than one name, loses this name only: overwriting it would
    // destroy what the other names hold.
    void shredOrDeleteFile(const std::string& path);
    // True when the file was overwritten and deleted. A file whose pass could not be written or
    // read back, or (when the method deletes only verified files) did not verify, stays as it is
    // by then and is reported as staying; a stop or a file that cannot be opened leaves it unreported.
    bool shredFile(const std::string& path);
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

    // Folders. Links (junctions, symbolic links, mount points) met inside a folder are removed as
    // links and never followed: their targets lie outside what is being cleaned. A folder that is
    // itself a link is neither walked nor listed. Each operation starts only at a folder the folder
    // guard allows (engine/FolderGuard.h); a task that empties a special folder names it as `owner`
    // (its CSIDL) so that the guard lets it start there. A refused folder is skipped and reported as
    // staying; an empty one (unresolved) is skipped.
    void clearFolderTree(const std::string& folder, bool shred, int owner = kNoOwner);
    void removeFilesBySuffix(const std::string& folder, const std::string& suffix, bool shred);
    void removeFilesByPrefix(const std::string& folder, const std::string& prefix, int matchMode, bool shred);
    void removeNumberedSignonFiles(const std::string& folder);
    void listSubfoldersRecursive(const std::string& folder, FolderList& list, int owner = kNoOwner);
    void listSubfolders(const std::string& folder, FolderList& list);
    void listFiles(const std::string& folder, FolderList& list);
    void removeFileInFolders(const std::string& fileName, const FolderList& folders);
    // Whether the guard lets a walk start at the folder; a refusal is reported as staying.
    bool mayWalk(const std::string& folder, int owner = kNoOwner);

  protected:
    // Reads the stop flag, first holding while the worker is paused.
    bool stopRequested();
    // Every chunk of an overwrite pass goes through here, and the end of every pass.
    virtual bool writePassChunk(File& file, const std::uint8_t* data, DWORD size);
    virtual bool endPass(File& file);
    // Every chunk a verification reads goes through here.
    virtual bool readPassChunk(File& file, std::uint8_t* buffer, DWORD size, DWORD& got);
    // Gives a shredded file its random name before the delete.
    virtual bool renameShreddedFile(const std::string& from, const std::string& to);

  private:
    // The walks below a folder the guard has let through: the subfolders they meet are listed
    // entries, opened relative to the folder that listed them, and need no second judgement.
    void emptyFolderTree(const std::string& folder, bool shred);
    void emptyFolderTree(FolderForDeletes& folder, bool shred);
    void removeSuffixedFiles(const std::string& folder, const std::string& suffix, bool shred);
    void removeSuffixedFiles(FolderForDeletes& folder, const std::string& suffix, bool shred);
    void removePrefixedFiles(const std::string& folder, const std::string& prefix, bool shred);
    void removeSignonFiles(const std::string& folder);
    void removeSignonFiles(FolderForDeletes& folder);
    void appendSubfoldersRecursive(const std::string& folder, FolderList& list);
    void appendSubfoldersRecursive(const FolderForDeletes& folder, FolderList& list);
    void appendSubfolders(const std::string& folder, FolderList& list);
    void appendFiles(const std::string& folder, FolderList& list);

    // The system's and the user's folders as they resolve during the current step, resolved once
    // per step: resolving them all costs more than most walks.
    const FolderGuard& folderGuard();

    bool performTask(CleanStep step, HWND clipboardOwner);
    const ShredMethod* selectedMethod() const;
    // The path under which a shredded file is deleted: a random name of the same length in the same
    // folder, or its own when no such rename succeeds.
    std::string hideName(const std::string& path);
    void emptyFile(const std::string& path);
    bool openPassFile(const std::string& path, File& file, std::uint64_t& size, std::uint64_t& counter);
    void setBarRange(std::uint64_t high);
    void setBarPosition(std::uint64_t position);

    OptionSet& options_;
    std::unique_ptr<SystemEffects> systemEffects_;
    CleanEffects* effects_;
    HWND progressWindow_ = nullptr;
    HWND progressBar_ = nullptr;
    PauseGate* pauseGate_ = nullptr;
    std::unique_ptr<FolderGuard> folderGuard_;
    // What the bar shows: its range, its width in pixels and the pixel its position reaches.
    static constexpr std::uint64_t kNothingShown = ~std::uint64_t(0);
    std::uint64_t barRange_ = 0;
    std::uint64_t barPixels_ = 1;
    std::uint64_t barShown_ = kNothingShown;
    RandomGenerator random_;
    std::vector<std::uint8_t> passBytes_;
    std::set<std::string> doneThisRun_;
};
