// The password prompt that stands between the user and a hidden main window.
#pragma once

#include "framework/Dialog.h"

#include <string>

struct OptionSet;

class CCheckPassword : public Dialog {
  public:
    explicit CCheckPassword(const OptionSet& options);

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void OnOk();
    void OnCancel();

    const OptionSet& options_;
    std::string entered_;

  public:
    static constexpr CommandEntry<CCheckPassword> kCommands[] = {
        {IDOK, BN_CLICKED, &CCheckPassword::OnOk},
        {IDCANCEL, BN_CLICKED, &CCheckPassword::OnCancel},
    };
};

// True only when the prompt ended with "Ok" after a correct password. A prompt asked for while
// another one is open closes at once as refused.
bool PasswordGate(HWND owner, const OptionSet& options);
