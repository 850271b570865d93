// The ids by which the navigation tree, the page map and the page switch name the pages.
#pragma once

enum PageId : int {
    kPageBrowserHint = 345,
    kPageSettings = 349,
    kPageShredder = 350,
    kPageInternetExplorer = 360,
    kPageFirefox = 361,
    kPageSafari = 362,
    kPageOpera = 363,
    kPageMozilla = 364,
    kPageNetscape = 365,
    // 366 and up: the Chromium browsers' pages, numbered in their rows (options/ChromiumBrowserRows.h).
    kPageWhatToClear = 372,
    kPageWhatToClearBrowsers = 373, // the same page, reached under "Browser History"
    kPageWindows = 374,
    kPageApplications = 375,
    kPageBrowserFolders = 376,
    kPageCookiesToKeep = 377,
    kPageHelp = 385,
    kPageAbout = 388,
    kPageCheckUpdates = 389,
};
