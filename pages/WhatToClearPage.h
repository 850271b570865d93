// The What-to-clear page: starts a clean of everything selected and Quick select, holds the three
// general options that take effect at once, and performs the browsers' share of a direct clean.
#pragma once

#include "pages/OptionPage.h"

class CWindowSecurityHistory : public COptionPage {
  public:
    explicit CWindowSecurityHistory(const PageContext& context);

    void Apply() override;
    void Reset() override;
    bool QuickSelect() override;
    // The browsers' share of a clean without shredding, with the browser pages' values.
    void ClearAllNow();

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCheckBox(int controlId) override;

  private:
    void OnClearAll();
    void OnQuickSelect();
    void OnPreview();

  public:
    static constexpr CommandEntry<CWindowSecurityHistory> kCommands[] = {
        {1000, BN_CLICKED, &CWindowSecurityHistory::OnClearAll},
        {1002, BN_CLICKED, &CWindowSecurityHistory::OnQuickSelect},
        {1003, BN_CLICKED, &CWindowSecurityHistory::OnPreview},
    };
};
