#include "app/WatchTasks.h"

namespace {

struct BrowserGroup {
    std::vector<int> rows; // of the browser table
    std::vector<CleanStep> steps;
};

using S = CleanStep;

const std::vector<BrowserGroup>& browserGroups() {
    static const std::vector<BrowserGroup> groups = {
        {{0, 1, 2, 3},
         {S::IeHistory, S::IeCache, S::IePasswords, S::IeDownloads, S::IeHistoryIndexDat, S::IeCacheIndexDat,
          S::IeCookies, S::IeCookiesIndexDat, S::IeMostPopularSites, S::IeLastSession}},
        {{4}, {S::FirefoxHistory, S::FirefoxCache, S::FirefoxCookies, S::FirefoxPasswords, S::FirefoxDownloads}},
        {{8}, {S::SafariHistory, S::SafariCache, S::SafariCookies, S::SafariPasswords, S::SafariDownloads}},
        {{5},
         {S::OperaHistory, S::OperaCache, S::OperaCookies, S::OperaPasswords, S::OperaDownloads, S::OperaSpeedDial}},
        {{6}, {S::MozillaHistory, S::MozillaCache, S::MozillaCookies, S::MozillaPasswords, S::MozillaDownloads}},
        {{7},
         {S::NetscapeHistory, S::NetscapeCache, S::NetscapeCookies, S::NetscapePasswords, S::NetscapeDownloads}},
        {{9}, {S::ChromeHistory, S::ChromeCache, S::ChromeCookies, S::ChromePasswords}},
        {{10}, {S::EdgeHistory, S::EdgeCache, S::EdgeCookies, S::EdgePasswords}},
        {{11}, {S::BraveHistory, S::BraveCache, S::BraveCookies, S::BravePasswords}},
        {{12}, {S::VivaldiHistory, S::VivaldiCache, S::VivaldiCookies, S::VivaldiPasswords}},
    };
    return groups;
}

void appendGated(std::vector<CleanStep>& out, const std::vector<CleanStep>& steps, const GateValues& values) {
    for (CleanStep step : steps)
        if (values.isOn(cleanStepName(step))) out.push_back(step);
}

} // namespace

std::vector<CleanStep> browserCloseSteps(const BrowserFlags& before, const BrowserFlags& after,
                                         const GateValues& values) {
    std::vector<CleanStep> steps;
    for (const BrowserGroup& group : browserGroups()) {
        bool closed = false;
        for (int row : group.rows) closed = closed || (before[row] && !after[row]);
        if (closed) appendGated(steps, group.steps, values);
    }
    return steps;
}

std::vector<CleanStep> skypeQuitSteps(const GateValues& values) {
    std::vector<CleanStep> steps;
    appendGated(steps, {S::AppsSkypeCalls, S::AppsSkypeChats, S::AppsSkypePurge}, values);
    return steps;
}
