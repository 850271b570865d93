#include "app/WatchTasks.h"

#include <string>

namespace {

using S = CleanStep;

// The steps of a browser group, by its scope. The Chromium browsers' come from their rows.
std::vector<CleanStep> groupSteps(const std::string& scope) {
    if (scope == "ie")
        return {S::IeHistory,          S::IeCache,         S::IePasswords, S::IeDownloads,
                S::IeHistoryIndexDat,  S::IeCacheIndexDat, S::IeCookies,   S::IeCookiesIndexDat,
                S::IeMostPopularSites, S::IeLastSession};
    if (scope == "firefox")
        return {S::FirefoxHistory, S::FirefoxCache, S::FirefoxCookies, S::FirefoxPasswords,
                S::FirefoxDownloads};
    if (scope == "safari")
        return {S::SafariHistory, S::SafariCache, S::SafariCookies, S::SafariPasswords, S::SafariDownloads};
    if (scope == "opera")
        return {S::OperaHistory,   S::OperaCache,     S::OperaCookies,
                S::OperaPasswords, S::OperaDownloads, S::OperaSpeedDial};
    if (scope == "mozilla")
        return {S::MozillaHistory, S::MozillaCache, S::MozillaCookies, S::MozillaPasswords,
                S::MozillaDownloads};
    if (scope == "netscape")
        return {S::NetscapeHistory, S::NetscapeCache, S::NetscapeCookies, S::NetscapePasswords,
                S::NetscapeDownloads};
    std::vector<CleanStep> steps;
    if (findChromiumBrowser(scope))
        for (int item = 0; item < kChromiumTaskItemCount; ++item)
            steps.push_back(chromiumStep(scope, static_cast<ChromiumItem>(item)));
    return steps;
}

void appendGated(std::vector<CleanStep>& out, const std::vector<CleanStep>& steps, const GateValues& values) {
    for (CleanStep step : steps)
        if (values.isOn(cleanStepName(step))) out.push_back(step);
}

} // namespace

std::vector<CleanStep> browserCloseSteps(const BrowserFlags& before, const BrowserFlags& after,
                                         const GateValues& values) {
    std::vector<CleanStep> steps;
    for (const std::string& scope : browserScopes()) {
        bool closed = false;
        for (int row : browserRowsOf(scope))
            closed = closed || (before[row] && !after[row]);
        if (closed) appendGated(steps, groupSteps(scope), values);
    }
    return steps;
}

std::vector<CleanStep> skypeQuitSteps(const GateValues& values) {
    std::vector<CleanStep> steps;
    appendGated(steps, {S::AppsSkypeCalls, S::AppsSkypeChats, S::AppsSkypePurge}, values);
    return steps;
}
