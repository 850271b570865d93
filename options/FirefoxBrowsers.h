// The Firefox family's rows (FirefoxBrowserRows.h) as data for the program: their options, clean
// steps, tasks, pages, tree items and process-guard groups all come from here. The first row is
// Firefox itself, whose steps have names of their own (engine/run/TaskTable.h).
#pragma once

#include "options/BrowserRowChecks.h"
#include "options/FirefoxBrowserRows.h"

#include <cstdint>
#include <string>

// What each browser's page offers; every item but the bookmarks has a clean task (the bookmarks go
// with the history task).
enum class FirefoxItem : int { History, Bookmarks, Cache, Cookies, Passwords, Downloads, PurgeDeleted };
constexpr int kFirefoxItemCount = 7;

struct FirefoxBrowser {
    const char* scope; // the options' "scope." and the page's
    const char* pageLabel;
    const char* programName;
    const char* executable;
    const char* windowClass;
    const char* folder; // below the roaming and the local application data
    std::uint32_t bit;
    int pageId;
    int dialogId;
    int controls[kFirefoxItemCount]; // by FirefoxItem

    constexpr int control(FirefoxItem item) const { return controls[static_cast<int>(item)]; }
    // "scope.item", as the options are named.
    std::string option(FirefoxItem item) const;
};

#define QV_FIREFOX_BROWSER_ROW(scope, pageLabel, programName, executable, windowClass, folder, bit, pageId,  \
                               dialogId, history, bookmarks, cache, cookies, passwords, downloads, purge)    \
    FirefoxBrowser{scope,       pageLabel,                                                                   \
                   programName, executable,                                                                  \
                   windowClass, folder,                                                                      \
                   bit,         pageId,                                                                      \
                   dialogId,    {history, bookmarks, cache, cookies, passwords, downloads, purge}},
inline constexpr FirefoxBrowser kFirefoxBrowsers[] = {QV_FIREFOX_BROWSERS(QV_FIREFOX_BROWSER_ROW)};
#undef QV_FIREFOX_BROWSER_ROW
constexpr int kFirefoxBrowserCount = static_cast<int>(sizeof(kFirefoxBrowsers) / sizeof(kFirefoxBrowsers[0]));
static_assert(kFirefoxBrowsers[0].bit == 0x010 && kFirefoxBrowsers[0].pageId == 361 &&
                  kFirefoxBrowsers[0].dialogId == 142,
              "Firefox keeps the first row, its bit and its page");
static_assert(row_checks::rowsAreSound(kFirefoxBrowsers),
              "each Firefox-family row takes a bit, a page id, a dialog id and check boxes of its own");

// The item's word in option names: "history", "bookmarks", ..., "purgeDeleted".
const char* firefoxItemName(FirefoxItem item);
// The row of a scope, nullptr for a scope that is no Firefox-family browser's.
const FirefoxBrowser* findFirefoxBrowser(const std::string& scope);
// The bits of every row in one word.
std::uint32_t firefoxFamilyBits();
