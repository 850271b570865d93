// The Firefox page: the browser boxes, bookmarks (offered only while history is applied on) and
// the purge of deleted history entries.
#pragma once

#include "pages/BrowserPage.h"

class CWindowBrowserFirefox : public CBrowserPage {
  public:
    explicit CWindowBrowserFirefox(const PageContext& context);

  protected:
    void OnOpen() override;
    void WritePage() override;

  private:
    void FollowAppliedHistory();
};
