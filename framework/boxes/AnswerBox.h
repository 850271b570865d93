// A Yes/No question sized to its text; "No" is the default button.
#pragma once

#include "framework/Dialog.h"
#include "framework/boxes/BoxBody.h"
#include "framework/boxes/MessageBoxIds.h"

// Tries its message map before Dialog's own handling. WM_INITDIALOG lays out the body and both
// buttons, and each button ends the dialog with its own id, which AskYesNo compares with
// IDC_ANSWER_YES.
class CAnswerBox : public Dialog {
  public:
    CAnswerBox(std::string caption, std::string label, std::string text, int iconId);

  private:
    LRESULT OnInitDialog(WPARAM, LPARAM);
    void OnYes();
    void OnNo();
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    BoxBody body_;

  public:
    static constexpr MessageEntry<CAnswerBox> kMessages[] = {{WM_INITDIALOG, &CAnswerBox::OnInitDialog}};
    static constexpr CommandEntry<CAnswerBox> kCommands[] = {
        {IDC_ANSWER_YES, BN_CLICKED, &CAnswerBox::OnYes},
        {IDC_ANSWER_NO, BN_CLICKED, &CAnswerBox::OnNo},
    };
};
