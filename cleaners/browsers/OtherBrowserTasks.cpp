// The clean tasks of Opera, Safari, Chrome and the browsers built like Chrome, by the step each
// performs. Chrome's download list has no step: the clean run's row for it does nothing.
#include "cleaners/browsers/ChromeTasks.h"
#include "cleaners/browsers/OperaTasks.h"
#include "cleaners/browsers/SafariTasks.h"
#include "engine/CleanTasks.h"

std::vector<CleanTaskEntry> otherBrowserTasks() {
    return {
        // clang-format off
        {CleanStep::SafariHistory, &safariHistory},
        {CleanStep::SafariCache, &safariCache},
        {CleanStep::SafariCookies, &safariCookies},
        {CleanStep::SafariPasswords, &safariPasswords},
        {CleanStep::SafariDownloads, &safariDownloads},
        {CleanStep::OperaHistory, &operaHistory},
        {CleanStep::OperaCache, &operaCache},
        {CleanStep::OperaCookies, &operaCookies},
        {CleanStep::OperaPasswords, &operaPasswords},
        {CleanStep::OperaDownloads, &operaDownloads},
        {CleanStep::OperaSpeedDial, &operaSpeedDial},
        {CleanStep::ChromeHistory, &chromeHistory},
        {CleanStep::ChromeCache, &chromeCache},
        {CleanStep::ChromeCookies, &chromeCookies},
        {CleanStep::ChromePasswords, &chromePasswords},
        {CleanStep::EdgeHistory, &edgeHistory},
        {CleanStep::EdgeCache, &edgeCache},
        {CleanStep::EdgeCookies, &edgeCookies},
        {CleanStep::EdgePasswords, &edgePasswords},
        {CleanStep::BraveHistory, &braveHistory},
        {CleanStep::BraveCache, &braveCache},
        {CleanStep::BraveCookies, &braveCookies},
        {CleanStep::BravePasswords, &bravePasswords},
        {CleanStep::VivaldiHistory, &vivaldiHistory},
        {CleanStep::VivaldiCache, &vivaldiCache},
        {CleanStep::VivaldiCookies, &vivaldiCookies},
        {CleanStep::VivaldiPasswords, &vivaldiPasswords},
        // clang-format on
    };
}
