// The page of a Firefox-family browser, made from its row: the browser boxes, bookmarks (offered
// only while history is applied on) and the purge of deleted history entries.
#pragma once

#include "options/FirefoxBrowsers.h"
#include "pages/BrowserPage.h"

class CWindowBrowserFirefox : public CBrowserPage {
  public:
    CWindowBrowserFirefox(const PageContext& context, const FirefoxBrowser& browser);

  protected:
    void OnOpen() override;
    void WritePage() override;

  private:
    void FollowAppliedHistory();

    const FirefoxBrowser& browser_;
};
