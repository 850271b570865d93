// The clean tasks of Safari, Opera and the Chromium browsers, by the step each performs. A
// Chromium browser's four tasks come from its row; Chrome's download list has no step: the
// clean run's row for it does nothing.
#include "cleaners/CleanTaskList.h"
#include "cleaners/browsers/chromium/ChromiumTasks.h"
#include "cleaners/browsers/opera/OperaTasks.h"
#include "cleaners/browsers/safari/SafariTasks.h"

std::vector<CleanTaskEntry> safariOperaChromiumTasks() {
    std::vector<CleanTaskEntry> tasks = {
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
        // clang-format on
    };
    using ChromiumClear = void (*)(Cleaner&, const ChromiumBrowser&);
    const ChromiumClear clears[kChromiumTaskItemCount] = {&clearChromiumHistory, &clearChromiumCache,
                                                          &clearChromiumCookies, &clearChromiumPasswords};
    for (int browser = 0; browser < kChromiumBrowserCount; ++browser)
        for (int item = 0; item < kChromiumTaskItemCount; ++item) {
            const ChromiumBrowser* const row = &kChromiumBrowsers[browser];
            const ChromiumClear clear = clears[item];
            tasks.push_back({chromiumStep(browser, static_cast<ChromiumItem>(item)),
                             [row, clear](Cleaner& cleaner) { clear(cleaner, *row); }});
        }
    return tasks;
}
