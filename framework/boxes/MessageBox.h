// A message with one "Ok" button, sized to its text.
#pragma once

#include "framework/Dialog.h"
#include "framework/boxes/BoxBody.h"
#include "framework/boxes/MessageBoxIds.h"

// The one-button counterpart of CAnswerBox: its Ok button is created in OnInitDialog, and pressing
// it ends the dialog with IDC_MESSAGE_OK.
class CMessageBox : public Dialog {
  public:
    CMessageBox(std::string caption, std::string label, std::string text, int iconId);

  private:
    LRESULT OnInitDialog(WPARAM, LPARAM);
    void OnOk();
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    BoxBody body_;

  public:
    // OnMessage hands these tables to dispatchMessageMap.
    static constexpr MessageEntry<CMessageBox> kMessages[] = {{WM_INITDIALOG, &CMessageBox::OnInitDialog}};
    static constexpr CommandEntry<CMessageBox> kCommands[] = {
        {IDC_MESSAGE_OK, BN_CLICKED, &CMessageBox::OnOk}};
};
