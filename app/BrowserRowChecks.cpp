// The browser rows checked against every other resource and page of the program: a row that takes
// a dialog id already used by another resource, or a page id of another page, does not build.
#include "app/MainWindowIds.h"
#include "app/PasswordGateIds.h"
#include "framework/boxes/MessageBoxIds.h"
#include "help/HelpPagesIds.h"
#include "pages/ApplicationsPageIds.h"
#include "pages/BrowserFoldersPageIds.h"
#include "pages/BrowserHintPageIds.h"
#include "pages/BrowserPageIds.h"
#include "pages/CookiesToKeepPageIds.h"
#include "pages/FirefoxPageIds.h"
#include "pages/InternetExplorerPageIds.h"
#include "pages/MozillaPageIds.h"
#include "pages/NetscapePageIds.h"
#include "pages/OptionPageIds.h"
#include "pages/OperaPageIds.h"
#include "pages/PreviewWindowIds.h"
#include "pages/ProgressWindowIds.h"
#include "pages/SafariPageIds.h"
#include "pages/SettingsPageIds.h"
#include "pages/ShredderPageIds.h"
#include "pages/WhatToClearPageIds.h"
#include "pages/WindowsPageIds.h"
#include "options/BrowserRowChecks.h"
#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"
#include "pages/PageIds.h"

namespace {

// Every resource number but the browser rows' own.
constexpr int kOtherResources[] = {IDR_TRAY_MENU,
                                   IDI_PROGRAM,
                                   IDI_TRAY,
                                   IDI_TRAY_OLD,
                                   IDB_TOOL_TOOLS,
                                   IDB_TOOL_HELP,
                                   IDB_TOOL_CLEAR_ALL,
                                   IDB_TOOL_CHECK,
                                   IDB_TOOL_SAVE,
                                   IDB_TOOL_EXIT,
                                   IDB_TOOL_SPACER,
                                   IDB_TRAY_OPEN,
                                   IDB_TRAY_CLEAR,
                                   IDB_TRAY_ABOUT,
                                   IDB_TRAY_HELP,
                                   IDB_TRAY_EXIT,
                                   IDB_TRAY_UPDATE,
                                   IDB_STEP_120_DPI,
                                   IDB_STEP_144_DPI,
                                   IDB_STEP_192_DPI,
                                   IDD_PASSWORD,
                                   IDD_PROGRESS,
                                   IDD_PAGE_BROWSER_HINT,
                                   IDD_PAGE_SETTINGS,
                                   IDD_PAGE_NETSCAPE,
                                   IDD_PREVIEW,
                                   IDD_PAGE_BROWSER_FOLDERS,
                                   IDD_PAGE_APPS,
                                   IDD_PAGE_WINDOWS,
                                   IDD_PAGE_WHAT_TO_CLEAR,
                                   IDD_PAGE_SHREDDER,
                                   IDD_PAGE_COOKIES_TO_KEEP,
                                   IDD_PAGE_OPERA,
                                   IDD_PAGE_IE,
                                   IDD_PAGE_MOZILLA,
                                   IDD_PAGE_SAFARI,
                                   IDD_PAGE_ABOUT,
                                   IDD_PAGE_CHECK_UPDATES,
                                   IDD_PAGE_HELP,
                                   IDB_ABOUT_PICTURE,
                                   IDD_ANSWER_BOX,
                                   IDD_MESSAGE_BOX,
                                   IDI_MESSAGE,
                                   IDI_ASK};

constexpr int kOtherPages[] = {
    kPageBrowserHint, kPageSettings,     kPageShredder,       kPageInternetExplorer, kPageSafari,
    kPageOpera,       kPageMozilla,      kPageNetscape,       kPageWhatToClear,      kPageWhatToClearBrowsers,
    kPageWindows,     kPageApplications, kPageBrowserFolders, kPageCookiesToKeep,    kPageHelp,
    kPageAbout,       kPageCheckUpdates};

// The controls every browser page template carries besides the row's check boxes.
constexpr int kTemplateControls[] = {
    IDC_BROWSER_APPLY, IDC_BROWSER_RESET, IDC_BROWSER_CLEAR, IDC_BROWSER_CLEAR_ALL_NOW, IDC_PAGE_NOTE, 1, 2};

template <class Row, std::size_t N> constexpr bool rowsTakeFreeIds(const Row (&rows)[N]) {
    for (const Row& row : rows) {
        if (row_checks::contains(kOtherResources, row.dialogId) ||
            row_checks::contains(kOtherPages, row.pageId))
            return false;
        for (int control : row.controls)
            if (row_checks::contains(kTemplateControls, control)) return false;
    }
    return true;
}

static_assert(row_checks::distinct(kOtherResources), "no number reused across resources");
static_assert(rowsTakeFreeIds(kChromiumBrowsers),
              "a Chromium row's dialog id, page id or check box is another resource's, page's or control's");
static_assert(
    rowsTakeFreeIds(kFirefoxBrowsers),
    "a Firefox-family row's dialog id, page id or check box is another resource's, page's or control's");
static_assert(row_checks::familiesApart(kChromiumBrowsers, kFirefoxBrowsers),
              "a Chromium row and a Firefox-family row share a bit, a page id, a dialog id or a check box");
static_assert(kFirefoxBrowsers[0].dialogId == IDD_PAGE_FIREFOX &&
                  kFirefoxBrowsers[0].pageId == kPageFirefox &&
                  kFirefoxBrowsers[0].control(FirefoxItem::Bookmarks) == IDC_FIREFOX_BOOKMARKS,
              "Firefox's row names its page's ids");

} // namespace
