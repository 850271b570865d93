// The order and gating of every step of a clean, as data. A step is a clean task of the cleaner
// (named after the option that gates it) or one of the three direct actions of the run.
#pragma once

#include "options/ChromiumBrowsers.h"

#include <string>
#include <vector>

enum class CleanStep : int {
    IeHistory,
    IeHistoryIndexDat,
    FirefoxHistory,
    SafariHistory,
    OperaHistory,
    MozillaHistory,
    NetscapeHistory,
    IeCache,
    IeCacheIndexDat,
    FirefoxCache,
    SafariCache,
    OperaCache,
    MozillaCache,
    NetscapeCache,
    IeCookies,
    IeCookiesIndexDat,
    FirefoxCookies,
    SafariCookies,
    OperaCookies,
    MozillaCookies,
    NetscapeCookies,
    IePasswords,
    FirefoxPasswords,
    SafariPasswords,
    OperaPasswords,
    MozillaPasswords,
    NetscapePasswords,
    IeDownloads,
    FirefoxDownloads,
    SafariDownloads,
    OperaDownloads,
    MozillaDownloads,
    NetscapeDownloads,
    IeMostPopularSites,
    IeLastSession,
    OperaSpeedDial,
    AppsToolbarSearch,
    AppsOfficeMru,
    AppsMediaPlayer,
    AppsGoogleDesktop,
    AppsSkypeCalls,
    AppsSkypeChats,
    AppsAcrobatReaderRecent,
    AppsAcrobatRecent,
    AppsAcrobatHistory,
    AppsAcrobatCollections,
    AppsAcrobatHistoryAndCollections,
    EmptyRecycleBinTwice,      // direct action
    ClearShellRecentDocuments, // direct action
    WindowsRecentDocuments,
    WindowsRecentItems,
    EmptyClipboard, // direct action
    WindowsTempFolders,
    WindowsRunHistory,
    WindowsSearchFiles,
    WindowsSearchComputers,
    WindowsUserAssist,
    WindowsStreams,
    WindowsOpenSaveMru,
    // Steps of the direct clean only.
    IeExtraIndexDatFiles,
    FirefoxPurgeDeleted,
    AppsSkypePurge,
    // The Chromium browsers' steps follow, one per row and task item (chromiumStep).
    ChromiumFirst,
    Count = ChromiumFirst + kChromiumBrowserCount * kChromiumTaskItemCount
};

// The option name of a task ("ie.history"), or a description of a direct action.
const char* cleanStepName(CleanStep step);
bool isDirectAction(CleanStep step);
// The step of a Chromium browser's task: `browser` indexes kChromiumBrowsers, `item` is one of
// the items with a task (History to Passwords).
CleanStep chromiumStep(int browser, ChromiumItem item);
// The same by the browser's scope, which must be a Chromium browser's.
CleanStep chromiumStep(const std::string& scope, ChromiumItem item);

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
// after Netscape's, in their rows' order), Chrome's empty downloads row, then the single rows.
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
