// The update-check page: starts a check, lets the user abort it and shows what it says.
#pragma once

#include "help/UpdateCheck.h"
#include "pages/OptionPage.h"

#include <memory>

class CWindowHelpCheckUpdates : public COptionPage {
  public:
    explicit CWindowHelpCheckUpdates(const PageContext& context);
    ~CWindowHelpCheckUpdates() override;

    // Found in the version file for the running version; kept, not shown.
    const std::string& upgradeNote() const { return upgradeNote_; }

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOpen() override;

  private:
    void OnCheck();
    void OnAbort();
    LRESULT OnProgress(WPARAM ended, LPARAM tag);
    LRESULT OnDestroy(WPARAM, LPARAM);
    void SetIdle(bool idle) const;

    std::shared_ptr<UpdateCheck> check_; // the running check; none when idle
    LPARAM checks_ = 0;                  // tags the checks, so a left-behind one is not heard
    std::string upgradeNote_;

  public:
    static constexpr MessageEntry<CWindowHelpCheckUpdates> kMessages[] = {
        {UpdateCheck::kProgressMessage, &CWindowHelpCheckUpdates::OnProgress},
        {WM_DESTROY, &CWindowHelpCheckUpdates::OnDestroy},
    };
    static constexpr CommandEntry<CWindowHelpCheckUpdates> kCommands[] = {
        {1042, BN_CLICKED, &CWindowHelpCheckUpdates::OnCheck},
        {1045, BN_CLICKED, &CWindowHelpCheckUpdates::OnAbort},
        {IDCANCEL, BN_CLICKED, &CWindowHelpCheckUpdates::OnAbort},
    };
};
