#include "pages/FirefoxPage.h"

#include "options/OptionSet.h"
#include "pages/FirefoxPageIds.h"

namespace {

const char kHistory[] = "firefox.history";
const char kBookmarks[] = "firefox.bookmarks";

} // namespace

CWindowBrowserFirefox::CWindowBrowserFirefox(const PageContext& context)
    : CBrowserPage(context, {IDD_PAGE_FIREFOX, "firefox", true, {{"Firefox", "firefox.exe"}}}) {}

// Bookmarks go with the history database: without history they are neither offered nor kept on.
// The box follows the applied history value, not the live tick.
void CWindowBrowserFirefox::FollowAppliedHistory() {
    const bool history = value(kHistory);
    Window(GetItem(IDC_FIREFOX_BOOKMARKS)).Enable(history);
    if (!history) setValue(kBookmarks, false);
}

void CWindowBrowserFirefox::OnOpen() {
    FollowAppliedHistory();
    ShowValues();
}

void CWindowBrowserFirefox::WritePage() {
    FollowAppliedHistory();
    ShowValues();
    // The page's two words of its own hold its bit alone.
    options_.browser.bookmarks = 0;
    options_.browser.purge = 0;
    CBrowserPage::WritePage();
}
