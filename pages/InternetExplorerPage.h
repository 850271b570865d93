// The Internet Explorer page (also MSN Explorer, AOL Explorer and Maxthon): the browser boxes,
// the index.dat boxes and the largest index.dat whose content is cleared.
#pragma once

#include "pages/BrowserPage.h"
#include "pages/InternetExplorerPageIds.h"

class CWindowBrowserIE : public CBrowserPage {
  public:
    explicit CWindowBrowserIE(const PageContext& context);

    void Reset() override;

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOpen() override;
    void WritePage() override;

  private:
    void TurnStartupBoxesOff();
    void ReadSize();
    void ShowSize();
    void OnSizeChanged();
    void OnSizeLeft();

    long size_ = 1; // megabytes, as typed until the box is left
    bool showingSize_ = false;

  public:
    static constexpr CommandEntry<CWindowBrowserIE> kCommands[] = {
        {IDC_IE_MAX_SIZE, EN_CHANGE, &CWindowBrowserIE::OnSizeChanged},
        {IDC_IE_MAX_SIZE, EN_KILLFOCUS, &CWindowBrowserIE::OnSizeLeft},
    };
};
