// The Help page: the program's compiled help shown inside the page through HTML Help, which is
// loaded when the page is first shown. Without the library or the file the page stays empty.
#pragma once

#include "pages/OptionPage.h"

class CWindowHelp : public COptionPage {
  public:
    explicit CWindowHelp(const PageContext& context);
    ~CWindowHelp() override;

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    using HtmlHelpFn = HWND(WINAPI*)(HWND, const char*, UINT, DWORD_PTR);
    void OpenHelp();
    // Redraws the help window and its panes; with a size, first fits it to the page.
    void RefreshHelpWindow(const SIZE* size) const;
    LRESULT OnDestroy(WPARAM, LPARAM);

    HMODULE library_ = nullptr;
    HtmlHelpFn htmlHelp_ = nullptr;
    bool helpTried_ = false;
    bool helpShown_ = false;

  public:
    static constexpr MessageEntry<CWindowHelp> kMessages[] = {
        {WM_DESTROY, &CWindowHelp::OnDestroy},
    };
};
