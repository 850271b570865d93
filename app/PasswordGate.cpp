#include "app/PasswordGate.h"

#include "app/PasswordGateIds.h"
#include "options/OptionSet.h"
#include "framework/boxes/MessageBoxes.h"

namespace {

bool passwordPromptOpen = false;

} // namespace

CCheckPassword::CCheckPassword(const OptionSet& options) : Dialog(IDD_PASSWORD), options_(options) {}

bool CCheckPassword::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_INITDIALOG) {
        if (passwordPromptOpen) {
            End(IDCANCEL); // the flag belongs to the prompt that is open
        } else {
            passwordPromptOpen = true;
            // Started from a hidden program, the prompt must still come to the front.
            ::SetForegroundWindow(handle());
        }
        result = TRUE;
        return true;
    }
    return dispatchMessageMap(*this, message, wParam, lParam, result);
}

void CCheckPassword::OnOk() {
    entered_ = GetItemText(IDC_PASSWORD_EDIT);
    if (entered_.empty()) {
        ShowMessage(handle(), "Error", "", "Please enter password.", IDI_MESSAGE);
        return;
    }
    if (!options_.checkPassword(entered_)) {
        ShowMessage(handle(), "Error", "", "Wrong password.", IDI_MESSAGE);
        return;
    }
    passwordPromptOpen = false;
    End(IDOK);
}

void CCheckPassword::OnCancel() {
    passwordPromptOpen = false;
    End(IDCANCEL);
}

bool PasswordGate(HWND owner, const OptionSet& options) {
    CCheckPassword prompt(options);
    return prompt.DoModal(owner) == IDOK;
}
