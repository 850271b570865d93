#include "engine/run/CleanTasks.h"
#include "framework/Utf8.h"
#include "tests/cleaners/mozilla/MozillaTestProfiles.h"
#include "tests/engine/files/WatchedCleaner.h"

#include <algorithm>

// Every kind of removal the tasks make goes through the shredder when shredding is on.
TEST_F(MozillaFamilyTest, TasksShredWhatTheyRemove) {
    shreddingOptions(options_);
    options_.browser.bookmarks |= kBitFirefox;
    const std::wstring firefox = firefoxRoot() + L"\\k3x9a1b2.default";
    const std::wstring cacheParent = outside() + L"\\cache";
    put(mozillaRoot() + L"\\default\\ab12cd34.slt\\prefs.js",
        "user_pref(\"browser.cache.disk.parent_directory\", \"" + narrow(cacheParent) + "\");");
    const struct {
        CleanStep step;
        std::wstring path;
    } cases[] = {
        {CleanStep::FirefoxHistory, firefox + L"\\history.dat"},
        {CleanStep::FirefoxHistory, firefox + L"\\bookmarkbackups\\bookmarks-2009-05-01.json"},
        {CleanStep::FirefoxCache, firefox + L"\\Cache\\_CACHE_MAP_"},
        {CleanStep::FirefoxCookies, firefox + L"\\cookies.sqlite"},
        {CleanStep::MozillaCache, cacheParent + L"\\Cache\\_CACHE_MAP_"},
        {CleanStep::MozillaPasswords, mozillaRoot() + L"\\default\\12345678.s"},
        {CleanStep::NetscapePasswords, netscapeRoot() + L"\\default\\9f3a21c0.r7u"},
        {CleanStep::NetscapeDownloads, netscapeRoot() + L"\\downloads.rdf"},
    };
    for (const auto& c : cases) {
        put(c.path, "secret");
        WatchedCleaner cleaner(options_);
        cleanTaskOf(c.step)(cleaner);
        EXPECT_FALSE(pathExists(c.path)) << narrow(c.path);
        EXPECT_GE(std::count(cleaner.watched.log.begin(), cleaner.watched.log.end(), "end of pass"), 1)
            << narrow(c.path);
    }
}
