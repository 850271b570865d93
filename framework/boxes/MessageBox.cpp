/*
 * Shows one message. OnInitDialog lets the shared body lay out the text, creates a default Ok
 * button below it in the body's font, then fits and centres the box. Returning FALSE keeps the
 * focus that FocusItem gave the button. Ok ends the dialog with IDC_MESSAGE_OK.
 */
#include "framework/boxes/MessageBox.h"

#include <utility>

namespace {

const int kOkLeft = 100;

} // namespace

CMessageBox::CMessageBox(std::string caption, std::string label, std::string text, int iconId)
    : Dialog(IDD_MESSAGE_BOX), body_(std::move(caption), std::move(label), std::move(text), iconId) {}

bool CMessageBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           Dialog::OnMessage(message, wParam, lParam, result);
}

LRESULT CMessageBox::OnInitDialog(WPARAM, LPARAM) {
    const int textHeight = body_.Lay(*this);
    Window ok(::CreateWindowExW(
        0, L"Button", L"Ok", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, kOkLeft,
        BoxBody::ButtonTop(textHeight), BoxBody::kButtonWidth, BoxBody::kButtonHeight, handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MESSAGE_OK)), ::GetModuleHandleW(nullptr), nullptr));
    ok.SetFont(body_.font());
    body_.Fit(*this, textHeight);
    FocusItem(IDC_MESSAGE_OK);
    return FALSE;
}

void CMessageBox::OnOk() {
    End(IDC_MESSAGE_OK);
}
