// The About page: the program's name and version, the maker's notice, a link to the web site and
// the program's picture.
#pragma once

#include "pages/OptionPage.h"

class CWindowHelpAbout : public COptionPage {
  public:
    explicit CWindowHelpAbout(const PageContext& context);

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOpen() override;

  private:
    LRESULT OnColourStatic(WPARAM dc, LPARAM control);
    LRESULT OnSetCursor(WPARAM window, LPARAM where);
    LRESULT OnPaint(WPARAM, LPARAM);
    void OnOpenSite();

    std::string nameAndVersion_;
    std::string version_;
    HCURSOR hand_;

  public:
    static constexpr MessageEntry<CWindowHelpAbout> kMessages[] = {
        {WM_CTLCOLORSTATIC, &CWindowHelpAbout::OnColourStatic},
        {WM_SETCURSOR, &CWindowHelpAbout::OnSetCursor},
        {WM_PAINT, &CWindowHelpAbout::OnPaint},
    };
    static constexpr CommandEntry<CWindowHelpAbout> kCommands[] = {
        {552, STN_CLICKED, &CWindowHelpAbout::OnOpenSite},
    };
};
