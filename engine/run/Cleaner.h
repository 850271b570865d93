// The cleaner: the single object whose operations are the clean tasks, with the folder walks they
// share; every change goes through its effects (the system's own, which shred, unless others were set).
#pragma once

#include "engine/effects/CleanEffects.h"
#include "engine/guard/FolderGuardRules.h"
#include "engine/effects/SystemEffects.h"
#include "engine/run/TaskTable.h"
#include "options/CookieKeepList.h"
#include "options/OptionSet.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FolderForDeletes;
class FolderGuardCache;
struct FileFindEntry;

// Posted to the progress window of a threaded run as the run ends.
const UINT kMsgCleanRunEnded = 10008;

using FolderList = std::vector<std::string>;

class Cleaner {
  public:
    // `systemEffects` replaces the system's own effects (a test's, which watch the shredding).
    explicit Cleaner(OptionSet& options, std::unique_ptr<SystemEffects> systemEffects = nullptr);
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

    // Performs one step of a clean. False when the step has no task (a table row without one). A
    // task that throws is reported as a stayed item of its step (a preview's cancel goes on up).
    virtual bool perform(CleanStep step, HWND clipboardOwner);
    // Called as a run of steps starts (a clean, a page's clear, a watch's steps).
    void beginRun();
    // True the first time a run asks about `what`: a wait that serves every task of a run, such
    // as the one for a closing browser, is made once.
    bool firstTimeThisRun(const std::string& what);

    // The keep list of cookies and site data, for a cookies task: cookies-to-keep.txt beside the
    // program as it is now (no file: an empty list), or the list a caller set. Nothing when the file
    // cannot be read or holds a line that is no host: the task then removes nothing, since the file
    // may name hosts the user keeps; this call has listed the option's cookies as skipped, with why,
    // and a clean says why once a run.
    const CookieKeepList* cookiesToKeep();
    // Uses `list` instead of the file's until called with nullptr (the page that lists every host
    // with cookies scans with an empty one).
    void useCookieKeepList(const CookieKeepList* list) { keepListInUse_ = list; }

    // Removes a file through the effects (engine/effects/CleanEffects.h).
    void removeFile(const std::string& path);

    // Folders. Links (junctions, symbolic links, mount points) met inside a folder are removed as
    // links and never followed: their targets lie outside what is being cleaned. A folder that is
    // itself a link is neither walked nor listed. Each operation starts only at a folder the folder
    // guard allows (engine/guard/FolderGuard.h); a task that empties a special folder names it as `owner`
    // (its CSIDL) so that the guard lets it start there. A refused folder is skipped and reported as
    // staying; an empty one (unresolved) is skipped.
    void clearFolderTree(const std::string& folder, bool shred, int owner = kNoOwner);
    void removeFilesBySuffix(const std::string& folder, const std::string& suffix, bool shred);
    void removeFilesByPrefix(const std::string& folder, const std::string& prefix, int matchMode, bool shred);
    void removeNumberedSignonFiles(const std::string& folder);
    void listSubfoldersRecursive(const std::string& folder, FolderList& list, int owner = kNoOwner);
    void listSubfolders(const std::string& folder, FolderList& list);
    void listFiles(const std::string& folder, FolderList& list, int owner = kNoOwner);
    void removeFileInFolders(const std::string& fileName, const FolderList& folders);
    // Removes the entries directly in `folder` that `pick` chooses: a folder with everything in
    // it, a file, a link as the link. Only the folder's own entries are offered to `pick`.
    using EntryPick = std::function<bool(const FileFindEntry& entry)>;
    void removePickedEntries(const std::string& folder, const EntryPick& pick, bool shred,
                             int owner = kNoOwner);
    // Whether the guard lets a walk start at the folder; a refusal is reported as staying.
    bool mayWalk(const std::string& folder, int owner = kNoOwner);

  private:
    // The walks below a folder the guard has let through: the subfolders they meet are listed
    // entries, opened relative to the folder that listed them, and need no second judgement.
    void emptyFolderTree(const std::string& folder, bool shred);
    void emptyFolderTree(FolderForDeletes& folder, bool shred);
    // A file or link goes as it is, a folder emptied and then removed.
    void removeEntry(FolderForDeletes& folder, const FileFindEntry& entry, bool shred);
    void removeSuffixedFiles(const std::string& folder, const std::string& suffix, bool shred);
    void removeSuffixedFiles(FolderForDeletes& folder, const std::string& suffix, bool shred);
    void removePrefixedFiles(const std::string& folder, const std::string& prefix, bool shred);
    void removeSignonFiles(const std::string& folder);
    void removeEntriesPicked(const std::string& folder, const EntryPick& pick, bool shred);
    void removeSignonFiles(FolderForDeletes& folder);
    void appendSubfoldersRecursive(const std::string& folder, FolderList& list);
    void appendSubfoldersRecursive(const FolderForDeletes& folder, FolderList& list);
    void appendSubfolders(const std::string& folder, FolderList& list);
    void appendFiles(const std::string& folder, FolderList& list);

    // The system's, the user's and this program's folders and what each is, read once per run and
    // again when a redirection or a new drive letter changes them (engine/guard/FolderGuardCache.h).
    const FolderGuard& folderGuard();

    bool performTask(CleanStep step, HWND clipboardOwner);

    OptionSet& options_;
    std::unique_ptr<SystemEffects> systemEffects_;
    CleanEffects* effects_;
    std::unique_ptr<FolderGuardCache> folderGuards_;
    std::set<std::string> doneThisRun_;
    const CookieKeepList* keepListInUse_ = nullptr;
    CookieKeepList keepListRead_;
};
