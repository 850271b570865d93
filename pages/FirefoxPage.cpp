#include "pages/FirefoxPage.h"

#include "options/OptionSet.h"

CWindowBrowserFirefox::CWindowBrowserFirefox(const PageContext& context, const FirefoxBrowser& browser)
    : CBrowserPage(context, {browser.dialogId, browser.scope, true}), browser_(browser) {}

// Bookmarks go with the history database: without history they are neither offered nor kept on.
// The box follows the applied history value, not the live tick.
void CWindowBrowserFirefox::FollowAppliedHistory() {
    const bool history = value(browser_.option(FirefoxItem::History));
    Window(GetItem(browser_.control(FirefoxItem::Bookmarks))).Enable(history);
    if (!history) setValue(browser_.option(FirefoxItem::Bookmarks), false);
}

void CWindowBrowserFirefox::OnOpen() {
    FollowAppliedHistory();
    ShowValues();
}

void CWindowBrowserFirefox::WritePage() {
    FollowAppliedHistory();
    ShowValues();
    // The family's two words of their own hold the family's bits alone: this page's as just read,
    // the other pages' as applied.
    const std::uint32_t others = firefoxFamilyBits() & ~browser_.bit;
    options_.browser.bookmarks &= others;
    options_.browser.purge &= others;
    CBrowserPage::WritePage();
}
