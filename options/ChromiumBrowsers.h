// The Chromium browsers' rows (ChromiumBrowserRows.h) as data for the program: their options,
// clean steps, tasks, pages, tree items and process-guard groups all come from here.
#pragma once

#include "options/BrowserRowChecks.h"
#include "options/ChromiumBrowserRows.h"

#include <cstdint>
#include <string>

// What each browser's page offers. Every item but the downloads has a clean task; the downloads
// box is hidden, as the browsers keep their download list in the history.
enum class ChromiumItem : int { History, Cache, Cookies, Passwords, Downloads };
constexpr int kChromiumItemCount = 5;
constexpr int kChromiumTaskItemCount = 4; // History to Passwords

struct ChromiumBrowser {
    const char* scope; // the options' "scope." and the page's
    const char* pageLabel;
    const char* programName;
    const char* executable;
    const char* installMark; // nullptr, or where the executable lies (ProcessGuardRules.h)
    const char* userData;    // below the local application data, or the roaming one for a profile folder
    bool profileFolder;      // the folder is itself a profile; its cache lies below the local data
    std::uint32_t bit;
    int pageId;
    int dialogId;
    int controls[kChromiumItemCount]; // by ChromiumItem

    constexpr int control(ChromiumItem item) const { return controls[static_cast<int>(item)]; }
    // "scope.item", as the options are named.
    std::string option(ChromiumItem item) const;
};

#define QV_CHROMIUM_BROWSER_ROW(scope, pageLabel, programName, executable, installMark, userData, layout,    \
                                bit, pageId, dialogId, history, cache, cookies, passwords, downloads)        \
    ChromiumBrowser{scope,                                                                                   \
                    pageLabel,                                                                               \
                    programName,                                                                             \
                    executable,                                                                              \
                    installMark,                                                                             \
                    userData,                                                                                \
                    layout == QV_PROFILE_FOLDER,                                                             \
                    bit,                                                                                     \
                    pageId,                                                                                  \
                    dialogId,                                                                                \
                    {history, cache, cookies, passwords, downloads}},
inline constexpr ChromiumBrowser kChromiumBrowsers[] = {QV_CHROMIUM_BROWSERS(QV_CHROMIUM_BROWSER_ROW)};
#undef QV_CHROMIUM_BROWSER_ROW
constexpr int kChromiumBrowserCount =
    static_cast<int>(sizeof(kChromiumBrowsers) / sizeof(kChromiumBrowsers[0]));
static_assert(row_checks::rowsAreSound(kChromiumBrowsers),
              "each Chromium row takes a bit, a page id, a dialog id and check boxes of its own");

// The item's word in option names: "history", "cache", "cookies", "passwords", "downloads".
const char* chromiumItemName(ChromiumItem item);
// The row of a scope, nullptr for a scope that is no Chromium browser's.
const ChromiumBrowser* findChromiumBrowser(const std::string& scope);
