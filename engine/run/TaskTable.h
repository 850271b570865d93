// The order and gating of every step of a clean, as data. A step is a clean task of the cleaner
// (named after the option that gates it) or one of the three direct actions of the run.
#pragma once

#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"

#include <string>
#include <vector>

// Every step but the Chromium browsers' with its name: the option of its task, or what a direct
// action does. The order is the enumeration's; the run's order is the task table's.
#define QV_CLEAN_STEPS(STEP)                                                                                 \
    STEP(IeHistory, "ie.history")                                                                            \
    STEP(IeHistoryIndexDat, "ie.historyIndexDat")                                                            \
    STEP(FirefoxHistory, "firefox.history")                                                                  \
    STEP(SafariHistory, "safari.history")                                                                    \
    STEP(OperaHistory, "opera.history")                                                                      \
    STEP(MozillaHistory, "mozilla.history")                                                                  \
    STEP(NetscapeHistory, "netscape.history")                                                                \
    STEP(IeCache, "ie.cache")                                                                                \
    STEP(IeCacheIndexDat, "ie.cacheIndexDat")                                                                \
    STEP(FirefoxCache, "firefox.cache")                                                                      \
    STEP(SafariCache, "safari.cache")                                                                        \
    STEP(OperaCache, "opera.cache")                                                                          \
    STEP(MozillaCache, "mozilla.cache")                                                                      \
    STEP(NetscapeCache, "netscape.cache")                                                                    \
    STEP(IeCookies, "ie.cookies")                                                                            \
    STEP(IeCookiesIndexDat, "ie.cookiesIndexDat")                                                            \
    STEP(FirefoxCookies, "firefox.cookies")                                                                  \
    STEP(SafariCookies, "safari.cookies")                                                                    \
    STEP(OperaCookies, "opera.cookies")                                                                      \
    STEP(MozillaCookies, "mozilla.cookies")                                                                  \
    STEP(NetscapeCookies, "netscape.cookies")                                                                \
    STEP(IePasswords, "ie.passwords")                                                                        \
    STEP(FirefoxPasswords, "firefox.passwords")                                                              \
    STEP(SafariPasswords, "safari.passwords")                                                                \
    STEP(OperaPasswords, "opera.passwords")                                                                  \
    STEP(MozillaPasswords, "mozilla.passwords")                                                              \
    STEP(NetscapePasswords, "netscape.passwords")                                                            \
    STEP(IeDownloads, "ie.downloads")                                                                        \
    STEP(FirefoxDownloads, "firefox.downloads")                                                              \
    STEP(SafariDownloads, "safari.downloads")                                                                \
    STEP(OperaDownloads, "opera.downloads")                                                                  \
    STEP(MozillaDownloads, "mozilla.downloads")                                                              \
    STEP(NetscapeDownloads, "netscape.downloads")                                                            \
    STEP(IeMostPopularSites, "ie.mostPopularSites")                                                          \
    STEP(IeLastSession, "ie.lastSession")                                                                    \
    STEP(OperaSpeedDial, "opera.speedDial")                                                                  \
    STEP(AppsToolbarSearch, "apps.toolbarSearch")                                                            \
    STEP(AppsOfficeMru, "apps.officeMru")                                                                    \
    STEP(AppsMediaPlayer, "apps.mediaPlayer")                                                                \
    STEP(AppsGoogleDesktop, "apps.googleDesktop")                                                            \
    STEP(AppsSkypeCalls, "apps.skypeCalls")                                                                  \
    STEP(AppsSkypeChats, "apps.skypeChats")                                                                  \
    STEP(AppsAcrobatReaderRecent, "apps.acrobatReaderRecent")                                                \
    STEP(AppsAcrobatRecent, "apps.acrobatRecent")                                                            \
    STEP(AppsAcrobatHistory, "apps.acrobatHistory")                                                          \
    STEP(AppsAcrobatCollections, "apps.acrobatCollections")                                                  \
    STEP(AppsAcrobatHistoryAndCollections, "apps.acrobatHistory+apps.acrobatCollections")                    \
    STEP(EmptyRecycleBinTwice, "empty the Recycle Bin twice")                                                \
    STEP(ClearShellRecentDocuments, "clear the shell's recent documents")                                    \
    STEP(WindowsRecentDocuments, "windows.recentDocuments")                                                  \
    STEP(WindowsRecentItems, "windows.recentItems")                                                          \
    STEP(EmptyClipboard, "empty the clipboard")                                                              \
    STEP(WindowsTempFolders, "windows.tempFolders")                                                          \
    STEP(WindowsRunHistory, "windows.runHistory")                                                            \
    STEP(WindowsSearchFiles, "windows.searchFiles")                                                          \
    STEP(WindowsSearchComputers, "windows.searchComputers")                                                  \
    STEP(WindowsUserAssist, "windows.userAssist")                                                            \
    STEP(WindowsStreams, "windows.streams")                                                                  \
    STEP(WindowsOpenSaveMru, "windows.openSaveMru")                                                          \
    STEP(IeExtraIndexDatFiles, "ie.compatCacheIndexDat|ie.privacIEIndexDat")                                 \
    STEP(FirefoxPurgeDeleted, "firefox.purgeDeleted")                                                        \
    STEP(AppsSkypePurge, "apps.skypePurge")                                                                  \
    STEP(WindowsJumpLists, "windows.jumpLists")                                                              \
    STEP(WindowsThumbnailCache, "windows.thumbnailCache")                                                    \
    STEP(WindowsExplorerSearch, "windows.explorerSearch")                                                    \
    STEP(WindowsErrorReports, "windows.errorReports")                                                        \
    STEP(WindowsFolderViews, "windows.folderViews")                                                          \
    STEP(WindowsTimeline, "windows.timeline")                                                                \
    STEP(AppsSevenZip, "apps.sevenZip")                                                                      \
    STEP(AppsWinRar, "apps.winRar")                                                                          \
    STEP(AppsRemoteDesktop, "apps.remoteDesktop")                                                            \
    STEP(AppsVlc, "apps.vlc")                                                                                \
    STEP(AppsNotepadPlusPlus, "apps.notepadPlusPlus")

enum class CleanStep : int {
#define QV_STEP_ENUM(step, name) step,
    QV_CLEAN_STEPS(QV_STEP_ENUM)
#undef QV_STEP_ENUM
    // The Chromium browsers' steps follow, one per row and task item (chromiumStep), then those of
    // the Firefox family's rows after Firefox's (firefoxStep).
    ChromiumFirst,
    FirefoxFamilyFirst = ChromiumFirst + kChromiumBrowserCount * kChromiumTaskItemCount,
    Count = FirefoxFamilyFirst + (kFirefoxBrowserCount - 1) * (kFirefoxItemCount - 1)
};

// The option name of a task ("ie.history"), or a description of a direct action.
const char* cleanStepName(CleanStep step);
bool isDirectAction(CleanStep step);
// The task step named after the option; CleanStep::Count when there is none.
CleanStep stepNamed(const std::string& option);
// The step of a Chromium browser's task: `browser` indexes kChromiumBrowsers, `item` is one of
// the items with a task (History to Passwords).
CleanStep chromiumStep(int browser, ChromiumItem item);
// The same by the browser's scope, which must be a Chromium browser's.
CleanStep chromiumStep(const std::string& scope, ChromiumItem item);
// The step of a Firefox-family browser's task: `browser` indexes kFirefoxBrowsers, `item` is any
// but the bookmarks. Firefox's steps are its own named ones.
CleanStep firefoxStep(int browser, FirefoxItem item);

// Whether an option ("scope.item") is on: the option set, or a page's own check boxes.
class GateValues {
  public:
    virtual ~GateValues() = default;
    virtual bool isOn(const std::string& optionName) const = 0;
};

struct TaskRow {
    int number; // from 1, in table order
    const char* gate;
    const char* secondGate; // the Acrobat history row only: the Acrobat collections option
    std::vector<CleanStep> steps;
    bool stopTestBefore; // the three Acrobat rows follow the Skype chats row without a test
};

// The rows of the threaded run, in order: each category's browser rows (the Chromium browsers'
// after Netscape's, in their rows' order, then the Firefox family's after Firefox), Chrome's empty
// downloads row, then the single rows.
const std::vector<TaskRow>& threadedRunRows();
const TaskRow& threadedRunRow(int number);
// The number of the row gated by this option (its first gate), 0 when none is.
int rowNumberOf(const std::string& gate);

// The steps a row performs with these values: none when its gate is off. The Acrobat history row
// performs the combined Acrobat task when both its options are on, otherwise the single one that is on.
std::vector<CleanStep> stepsOfRow(const TaskRow& row, const GateValues& values);
// The steps of rows first..last in table order.
std::vector<CleanStep> stepsOfRows(int first, int last, const GateValues& values);

// The three routines of the direct clean, in their order. The applications part is split where
// the Skype guard decides whether the Skype steps run.
std::vector<CleanStep> directBrowserSteps(const GateValues& values);
std::vector<CleanStep> directWindowsSteps(const GateValues& values);
std::vector<CleanStep> directApplicationStepsBeforeSkype(const GateValues& values);
bool wantsSkypeSteps(const GateValues& values);
std::vector<CleanStep> directSkypeSteps(const GateValues& values);
std::vector<CleanStep> directApplicationStepsAfterSkype(const GateValues& values);
