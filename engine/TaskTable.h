// The order and gating of every step of a clean, as data. A step is a clean task of the cleaner
// (named after the option that gates it) or one of the three direct actions of the run.
#pragma once

#include <string>
#include <vector>

enum class CleanStep {
    IeHistory, IeHistoryIndexDat, FirefoxHistory, SafariHistory, OperaHistory, MozillaHistory,
    NetscapeHistory, ChromeHistory, EdgeHistory, BraveHistory, VivaldiHistory,
    IeCache, IeCacheIndexDat, FirefoxCache, SafariCache, OperaCache, MozillaCache, NetscapeCache,
    ChromeCache, EdgeCache, BraveCache, VivaldiCache,
    IeCookies, IeCookiesIndexDat, FirefoxCookies, SafariCookies, OperaCookies, MozillaCookies,
    NetscapeCookies, ChromeCookies, EdgeCookies, BraveCookies, VivaldiCookies,
    IePasswords, FirefoxPasswords, SafariPasswords, OperaPasswords, MozillaPasswords,
    NetscapePasswords, ChromePasswords, EdgePasswords, BravePasswords, VivaldiPasswords,
    IeDownloads, FirefoxDownloads, SafariDownloads, OperaDownloads, MozillaDownloads,
    NetscapeDownloads,
    IeMostPopularSites, IeLastSession, OperaSpeedDial,
    AppsToolbarSearch, AppsOfficeMru, AppsMediaPlayer, AppsGoogleDesktop, AppsSkypeCalls,
    AppsSkypeChats, AppsAcrobatReaderRecent, AppsAcrobatRecent, AppsAcrobatHistory,
    AppsAcrobatCollections, AppsAcrobatHistoryAndCollections,
    EmptyRecycleBinTwice,       // direct action
    ClearShellRecentDocuments,  // direct action
    WindowsRecentDocuments, WindowsRecentItems,
    EmptyClipboard,             // direct action
    WindowsTempFolders, WindowsRunHistory, WindowsSearchFiles, WindowsSearchComputers,
    WindowsUserAssist, WindowsStreams, WindowsOpenSaveMru,
    // Steps of the direct clean only.
    IeExtraIndexDatFiles, FirefoxPurgeDeleted, AppsSkypePurge,
    Count
};

// The option name of a task ("ie.history"), or a description of a direct action.
const char* cleanStepName(CleanStep step);
bool isDirectAction(CleanStep step);

// Whether an option ("scope.item") is on: the option set, or a page's own check boxes.
class GateValues {
  public:
    virtual ~GateValues() = default;
    virtual bool isOn(const std::string& optionName) const = 0;
};

struct TaskRow {
    int number;             // 1..73
    const char* gate;
    const char* secondGate; // row 50 only: the Acrobat collections option
    std::vector<CleanStep> steps;
    bool stopTestBefore;    // the three Acrobat rows follow the Skype chats row without a test
};

// The 73 rows of the threaded run, in order.
const std::vector<TaskRow>& threadedRunRows();
const TaskRow& threadedRunRow(int number);
// The number of the row gated by this option (its first gate), 0 when none is.
int rowNumberOf(const std::string& gate);

// The steps a row performs with these values: none when its gate is off. Row 50 performs the
// combined Acrobat task when both its options are on, otherwise the single one that is on.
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
