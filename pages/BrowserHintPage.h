// The page under "Browser History": it only asks the user to pick a browser.
#pragma once

#include "pages/OptionPage.h"

class CWindowProxy : public COptionPage {
  public:
    explicit CWindowProxy(const PageContext& context);

  protected:
    void OnOpen() override;
};
