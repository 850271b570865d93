// The Applications page: which application histories are cleared, and whether Skype's history
// goes when Skype quits.
#pragma once

#include "pages/OptionPage.h"

class CWindowApplicationHistory : public COptionPage {
  public:
    explicit CWindowApplicationHistory(const PageContext& context);

    void Apply() override;
    bool QuickSelect() override;
    // The applications' share of a clean without shredding, by the applied options.
    void ClearAllNow();

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void RunTasks();
    void OnClear();
    void TellSkypeQuitWatch() const;

  public:
    static constexpr CommandEntry<CWindowApplicationHistory> kCommands[] = {
        {889, BN_CLICKED, &CWindowApplicationHistory::OnClear},
    };
};
