// The Windows page: which Windows history lists, folders and stores are cleared, and whether
// Windows wipes the page file at shutdown.
#pragma once

#include "pages/OptionPage.h"

class CWindowWindowsHistory : public COptionPage {
  public:
    explicit CWindowWindowsHistory(const PageContext& context);

    void Apply() override;
    bool QuickSelect() override;
    // The Windows share of a clean without shredding, by the applied options.
    void ClearAllNow();

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void RunTasks();
    void OnClear();

  public:
    static constexpr CommandEntry<CWindowWindowsHistory> kCommands[] = {
        {883, BN_CLICKED, &CWindowWindowsHistory::OnClear},
    };
};
