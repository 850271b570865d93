// The clean tasks of the Firefox family, Mozilla and Netscape, by the step each performs. A
// Firefox-family browser's six tasks come from its row.
#include "cleaners/browsers/mozilla/MozillaFamilyTasks.h"

#include "cleaners/CleanTaskList.h"

// The ten Mozilla and Netscape tasks come first, each with its own step; then every Firefox-family
// row adds six tasks in the order of kClears. That gives 10 + 6 × kFirefoxBrowserCount entries.
std::vector<CleanTaskEntry> mozillaFamilyTasks() {
    std::vector<CleanTaskEntry> tasks = {
        {CleanStep::MozillaHistory, mozillaHistory},     {CleanStep::NetscapeHistory, netscapeHistory},
        {CleanStep::MozillaCache, mozillaCache},         {CleanStep::NetscapeCache, netscapeCache},
        {CleanStep::MozillaCookies, mozillaCookies},     {CleanStep::NetscapeCookies, netscapeCookies},
        {CleanStep::MozillaPasswords, mozillaPasswords}, {CleanStep::NetscapePasswords, netscapePasswords},
        {CleanStep::MozillaDownloads, mozillaDownloads}, {CleanStep::NetscapeDownloads, netscapeDownloads},
    };
    using FirefoxClear = void (*)(Cleaner&, const FirefoxBrowser&);
    const struct {
        FirefoxItem item;
        FirefoxClear clear;
    } kClears[] = {
        {FirefoxItem::History, &firefoxHistory},     {FirefoxItem::Cache, &firefoxCache},
        {FirefoxItem::Cookies, &firefoxCookies},     {FirefoxItem::Passwords, &firefoxPasswords},
        {FirefoxItem::Downloads, &firefoxDownloads}, {FirefoxItem::PurgeDeleted, &firefoxPurgeDeleted},
    };
    for (int browser = 0; browser < kFirefoxBrowserCount; ++browser)
        for (const auto& entry : kClears) {
            // The lambda holds this reference, not a copy of the row, so the returned tasks depend
            // on kFirefoxBrowsers outliving them. The table is used as a default argument at
            // namespace scope, so it does.
            const FirefoxBrowser& row = kFirefoxBrowsers[browser];
            // The function pointer is copied into the lambda. Capturing `entry` by reference would
            // dangle once this function returns, because kClears is local.
            const FirefoxClear clear = entry.clear;
            // firefoxStep turns the row index and the item into the step whose option gates the
            // task.
            tasks.push_back(
                {firefoxStep(browser, entry.item), [&row, clear](Cleaner& cleaner) { clear(cleaner, row); }});
        }
    return tasks;
}
