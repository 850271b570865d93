#include "engine/run/TaskTable.h"

#include "options/OptionTable.h"

#include <cassert>
#include <initializer_list>

namespace {

// The names of the steps before CleanStep::ChromiumFirst; the Chromium browsers' are made from
// their rows.
const char* const kStepNames[] = {
#define QV_STEP_NAME(step, name) name,
    QV_CLEAN_STEPS(QV_STEP_NAME)
#undef QV_STEP_NAME
};

// The Firefox family's items with a task of their own, in step order.
const FirefoxItem kFirefoxTaskItems[] = {FirefoxItem::History,   FirefoxItem::Cache,
                                         FirefoxItem::Cookies,   FirefoxItem::Passwords,
                                         FirefoxItem::Downloads, FirefoxItem::PurgeDeleted};
static_assert(sizeof(kFirefoxTaskItems) / sizeof(kFirefoxTaskItems[0]) == kFirefoxItemCount - 1,
              "every item but the bookmarks");

// The names of the steps after CleanStep::ChromiumFirst, made from the rows.
std::vector<std::string> makeRowStepNames() {
    std::vector<std::string> names;
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        for (int item = 0; item < kChromiumTaskItemCount; ++item)
            names.push_back(browser.option(static_cast<ChromiumItem>(item)));
    for (int browser = 1; browser < kFirefoxBrowserCount; ++browser)
        for (FirefoxItem item : kFirefoxTaskItems)
            names.push_back(kFirefoxBrowsers[browser].option(item));
    return names;
}

// The steps of the Firefox family's rows after Firefox for the item.
std::vector<CleanStep> firefoxFamilySteps(FirefoxItem item) {
    std::vector<CleanStep> steps;
    for (int browser = 1; browser < kFirefoxBrowserCount; ++browser)
        steps.push_back(firefoxStep(browser, item));
    return steps;
}

// A row whose step is the task named after its own gate.
TaskRow task(int number, CleanStep step) {
    return TaskRow{number, cleanStepName(step), nullptr, {step}, true};
}

std::vector<TaskRow> makeRows() {
    using S = CleanStep;
    std::vector<TaskRow> rows;
    const auto next = [&rows] { return static_cast<int>(rows.size()) + 1; };
    // Each category's rows: the browsers with steps of their own, then the Chromium browsers', then
    // the Firefox family's after Firefox.
    const auto category = [&](std::initializer_list<S> steps, ChromiumItem item, FirefoxItem firefoxItem) {
        for (S step : steps)
            rows.push_back(task(next(), step));
        for (int browser = 0; browser < kChromiumBrowserCount; ++browser)
            rows.push_back(task(next(), chromiumStep(browser, item)));
        for (S step : firefoxFamilySteps(firefoxItem))
            rows.push_back(task(next(), step));
    };
    category({S::IeHistory, S::IeHistoryIndexDat, S::FirefoxHistory, S::SafariHistory, S::OperaHistory,
              S::MozillaHistory, S::NetscapeHistory},
             ChromiumItem::History, FirefoxItem::History);
    category({S::IeCache, S::IeCacheIndexDat, S::FirefoxCache, S::SafariCache, S::OperaCache, S::MozillaCache,
              S::NetscapeCache},
             ChromiumItem::Cache, FirefoxItem::Cache);
    category({S::IeCookies, S::IeCookiesIndexDat, S::FirefoxCookies, S::SafariCookies, S::OperaCookies,
              S::MozillaCookies, S::NetscapeCookies},
             ChromiumItem::Cookies, FirefoxItem::Cookies);
    category({S::IePasswords, S::FirefoxPasswords, S::SafariPasswords, S::OperaPasswords, S::MozillaPasswords,
              S::NetscapePasswords},
             ChromiumItem::Passwords, FirefoxItem::Passwords);
    for (S step : {S::IeDownloads, S::FirefoxDownloads, S::SafariDownloads, S::OperaDownloads,
                   S::MozillaDownloads, S::NetscapeDownloads})
        rows.push_back(task(next(), step));
    for (S step : firefoxFamilySteps(FirefoxItem::Downloads))
        rows.push_back(task(next(), step));
    // Chrome keeps no download list of its own: the row exists and does nothing. The browsers
    // built on the same engine have no row for theirs.
    rows.push_back(TaskRow{next(), "chrome.downloads", nullptr, {}, true});
    for (S step :
         {S::IeMostPopularSites, S::IeLastSession, S::OperaSpeedDial, S::AppsToolbarSearch, S::AppsOfficeMru,
          S::AppsMediaPlayer, S::AppsGoogleDesktop, S::AppsSkypeCalls, S::AppsSkypeChats})
        rows.push_back(task(next(), step));
    rows.push_back(TaskRow{next(), "apps.acrobatReaderRecent", nullptr, {S::AppsAcrobatReaderRecent}, false});
    rows.push_back(TaskRow{next(), "apps.acrobatRecent", nullptr, {S::AppsAcrobatRecent}, false});
    rows.push_back(TaskRow{next(), "apps.acrobatHistory", "apps.acrobatCollections", {}, false});
    for (S step : {S::AppsSevenZip, S::AppsWinRar, S::AppsRemoteDesktop, S::AppsVlc, S::AppsNotepadPlusPlus})
        rows.push_back(task(next(), step));
    rows.push_back(TaskRow{next(), "windows.recycleBin", nullptr, {S::EmptyRecycleBinTwice}, true});
    rows.push_back(TaskRow{next(),
                           "windows.recentDocuments",
                           nullptr,
                           {S::ClearShellRecentDocuments, S::WindowsRecentDocuments},
                           true});
    rows.push_back(task(next(), S::WindowsRecentItems));
    rows.push_back(TaskRow{next(), "windows.clipboard", nullptr, {S::EmptyClipboard}, true});
    for (S step : {S::WindowsTempFolders, S::WindowsRunHistory, S::WindowsSearchFiles,
                   S::WindowsSearchComputers, S::WindowsUserAssist, S::WindowsStreams, S::WindowsOpenSaveMru})
        rows.push_back(task(next(), step));
    for (S step : {S::WindowsJumpLists, S::WindowsThumbnailCache, S::WindowsExplorerSearch,
                   S::WindowsErrorReports, S::WindowsFolderViews, S::WindowsTimeline})
        rows.push_back(task(next(), step));
    return rows;
}

void append(std::vector<CleanStep>& to, const std::vector<CleanStep>& steps) {
    to.insert(to.end(), steps.begin(), steps.end());
}

} // namespace

const char* cleanStepName(CleanStep step) {
    static const std::vector<std::string> chromiumNames = makeRowStepNames();
    const int index = static_cast<int>(step);
    const int first = static_cast<int>(CleanStep::ChromiumFirst);
    if (index >= 0 && index < first) return kStepNames[index];
    if (index >= first && index < static_cast<int>(CleanStep::Count))
        return chromiumNames[static_cast<std::size_t>(index - first)].c_str();
    return "";
}

CleanStep chromiumStep(int browser, ChromiumItem item) {
    assert(browser >= 0 && browser < kChromiumBrowserCount);
    assert(static_cast<int>(item) < kChromiumTaskItemCount);
    return static_cast<CleanStep>(static_cast<int>(CleanStep::ChromiumFirst) +
                                  browser * kChromiumTaskItemCount + static_cast<int>(item));
}

CleanStep chromiumStep(const std::string& scope, ChromiumItem item) {
    const ChromiumBrowser* browser = findChromiumBrowser(scope);
    assert(browser);
    return chromiumStep(static_cast<int>(browser - kChromiumBrowsers), item);
}

CleanStep stepNamed(const std::string& option) {
    for (int index = 0; index < static_cast<int>(CleanStep::Count); ++index)
        if (option == cleanStepName(static_cast<CleanStep>(index))) return static_cast<CleanStep>(index);
    return CleanStep::Count;
}

CleanStep firefoxStep(int browser, FirefoxItem item) {
    assert(browser >= 0 && browser < kFirefoxBrowserCount && item != FirefoxItem::Bookmarks);
    int index = 0;
    while (kFirefoxTaskItems[index] != item)
        ++index;
    if (browser == 0) {
        static const CleanStep kFirefox[] = {CleanStep::FirefoxHistory,   CleanStep::FirefoxCache,
                                             CleanStep::FirefoxCookies,   CleanStep::FirefoxPasswords,
                                             CleanStep::FirefoxDownloads, CleanStep::FirefoxPurgeDeleted};
        return kFirefox[index];
    }
    return static_cast<CleanStep>(static_cast<int>(CleanStep::FirefoxFamilyFirst) +
                                  (browser - 1) * (kFirefoxItemCount - 1) + index);
}

bool isDirectAction(CleanStep step) {
    return step == CleanStep::EmptyRecycleBinTwice || step == CleanStep::ClearShellRecentDocuments ||
           step == CleanStep::EmptyClipboard;
}

const std::vector<TaskRow>& threadedRunRows() {
    static const std::vector<TaskRow> rows = makeRows();
    return rows;
}

int rowNumberOf(const std::string& gate) {
    for (const TaskRow& row : threadedRunRows())
        if (gate == row.gate) return row.number;
    return 0;
}

const TaskRow& threadedRunRow(int number) {
    assert(number >= 1 && number <= static_cast<int>(threadedRunRows().size()));
    return threadedRunRows()[static_cast<std::size_t>(number - 1)];
}

std::vector<CleanStep> stepsOfRow(const TaskRow& row, const GateValues& values) {
    if (!row.secondGate) return values.isOn(row.gate) ? row.steps : std::vector<CleanStep>();
    const bool history = values.isOn(row.gate);
    const bool collections = values.isOn(row.secondGate);
    if (history && collections) return {CleanStep::AppsAcrobatHistoryAndCollections};
    if (history) return {CleanStep::AppsAcrobatHistory};
    if (collections) return {CleanStep::AppsAcrobatCollections};
    return {};
}

std::vector<CleanStep> stepsOfRows(int first, int last, const GateValues& values) {
    std::vector<CleanStep> steps;
    for (int number = first; number <= last; ++number)
        append(steps, stepsOfRow(threadedRunRow(number), values));
    return steps;
}

std::vector<CleanStep> directBrowserSteps(const GateValues& values) {
    std::vector<CleanStep> steps = stepsOfRows(1, rowNumberOf("chrome.downloads"), values);
    if (values.isOn("ie.compatCacheIndexDat") || values.isOn("ie.privacIEIndexDat"))
        steps.push_back(CleanStep::IeExtraIndexDatFiles);
    append(steps, stepsOfRows(rowNumberOf("ie.mostPopularSites"), rowNumberOf("opera.speedDial"), values));
    for (int browser = 0; browser < kFirefoxBrowserCount; ++browser)
        if (values.isOn(kFirefoxBrowsers[browser].option(FirefoxItem::PurgeDeleted)))
            steps.push_back(firefoxStep(browser, FirefoxItem::PurgeDeleted));
    return steps;
}

std::vector<CleanStep> directWindowsSteps(const GateValues& values) {
    return stepsOfRows(rowNumberOf("windows.recycleBin"), static_cast<int>(threadedRunRows().size()), values);
}

std::vector<CleanStep> directApplicationStepsBeforeSkype(const GateValues& values) {
    return stepsOfRows(rowNumberOf("apps.toolbarSearch"), rowNumberOf("apps.googleDesktop"), values);
}

bool wantsSkypeSteps(const GateValues& values) {
    for (const std::string& option : groupOptionNames("skype", kHeldWhileRunning))
        if (values.isOn(option)) return true;
    return false;
}

std::vector<CleanStep> directSkypeSteps(const GateValues& values) {
    std::vector<CleanStep> steps =
        stepsOfRows(rowNumberOf("apps.skypeCalls"), rowNumberOf("apps.skypeChats"), values);
    if (values.isOn("apps.skypePurge")) steps.push_back(CleanStep::AppsSkypePurge);
    return steps;
}

std::vector<CleanStep> directApplicationStepsAfterSkype(const GateValues& values) {
    // The Acrobat rows and every application row after them, up to the Windows rows.
    return stepsOfRows(rowNumberOf("apps.acrobatReaderRecent"), rowNumberOf("windows.recycleBin") - 1,
                       values);
}
