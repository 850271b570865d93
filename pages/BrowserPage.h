// What the browser pages share: Apply rebuilds the browser category words from the values of
// all browser pages, quick select ticks the page's share, and CLEAR cleans that one browser.
#pragma once

#include "options/ChromiumBrowsers.h"
#include "pages/BrowserPageIds.h"
#include "pages/OptionPage.h"

#include <string>
#include <utility>
#include <vector>

struct BrowserPageSpec {
    int templateId;
    const char* scope; // "ie", "firefox", ...: the options and clean tasks of the page
    bool resetDirtyFirst;
    // CLEAR offers to close the browsers of the process guard's table whose scope is the page's.
};

class CBrowserPage : public COptionPage {
  public:
    CBrowserPage(const PageContext& context, const BrowserPageSpec& spec);

    void Apply() override;
    bool QuickSelect() override;

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Apply after the controls are read: the page's own corrections, then the option set.
    virtual void WritePage();
    void OnClear();

  private:
    BrowserPageSpec spec_;

  public:
    static constexpr CommandEntry<CBrowserPage> kCommands[] = {
        {IDC_BROWSER_CLEAR, BN_CLICKED, &CBrowserPage::OnClear},
    };
};

// The pages without behaviour of their own.
class CWindowBrowserSafari : public CBrowserPage {
  public:
    explicit CWindowBrowserSafari(const PageContext& context);
};
class CWindowBrowserOpera : public CBrowserPage {
  public:
    explicit CWindowBrowserOpera(const PageContext& context);
};
class CWindowBrowserMozilla : public CBrowserPage {
  public:
    explicit CWindowBrowserMozilla(const PageContext& context);
};
class CWindowBrowserNetscape : public CBrowserPage {
  public:
    explicit CWindowBrowserNetscape(const PageContext& context);
};
// The page of a browser built on the Chromium engine, made from its row.
class CChromiumBrowserPage : public CBrowserPage {
  public:
    CChromiumBrowserPage(const PageContext& context, const ChromiumBrowser& browser);
};

// Runs a page's task list on the user-interface thread.
void performSteps(Cleaner& cleaner, const std::vector<CleanStep>& steps, HWND clipboardOwner);
