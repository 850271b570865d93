// The clean tasks of Firefox, Mozilla and Netscape, by the step each performs.
#include "cleaners/browsers/mozilla/MozillaFamilyTasks.h"

#include "cleaners/CleanTaskList.h"

std::vector<CleanTaskEntry> mozillaFamilyTasks() {
    return {
        {CleanStep::FirefoxHistory, firefoxHistory},
        {CleanStep::MozillaHistory, mozillaHistory},
        {CleanStep::NetscapeHistory, netscapeHistory},
        {CleanStep::FirefoxCache, firefoxCache},
        {CleanStep::MozillaCache, mozillaCache},
        {CleanStep::NetscapeCache, netscapeCache},
        {CleanStep::FirefoxCookies, firefoxCookies},
        {CleanStep::MozillaCookies, mozillaCookies},
        {CleanStep::NetscapeCookies, netscapeCookies},
        {CleanStep::FirefoxPasswords, firefoxPasswords},
        {CleanStep::MozillaPasswords, mozillaPasswords},
        {CleanStep::NetscapePasswords, netscapePasswords},
        {CleanStep::FirefoxDownloads, firefoxDownloads},
        {CleanStep::MozillaDownloads, mozillaDownloads},
        {CleanStep::NetscapeDownloads, netscapeDownloads},
        {CleanStep::FirefoxPurgeDeleted, firefoxPurgeDeleted},
    };
}
