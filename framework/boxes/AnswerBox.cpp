#include "framework/boxes/AnswerBox.h"

#include <utility>

namespace {

const int kYesLeft = 5;
const int kNoLeft = 190;

} // namespace

CAnswerBox::CAnswerBox(std::string caption, std::string label, std::string text, int iconId)
    : Dialog(IDD_ANSWER_BOX), body_(std::move(caption), std::move(label), std::move(text), iconId) {}

bool CAnswerBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           Dialog::OnMessage(message, wParam, lParam, result);
}

LRESULT CAnswerBox::OnInitDialog(WPARAM, LPARAM) {
    const int textHeight = body_.Lay(*this);
    const int top = BoxBody::ButtonTop(textHeight);
    Window(GetItem(IDC_ANSWER_YES)).Move(kYesLeft, top, BoxBody::kButtonWidth, BoxBody::kButtonHeight);
    Window(GetItem(IDC_ANSWER_NO)).Move(kNoLeft, top, BoxBody::kButtonWidth, BoxBody::kButtonHeight);
    body_.Fit(*this, textHeight);
    // Left to the dialog manager the focus would go to "Yes", and on Windows a focused push button
    // becomes the default, which Enter presses.
    FocusItem(IDC_ANSWER_NO);
    return FALSE;
}

void CAnswerBox::OnYes() {
    End(IDC_ANSWER_YES);
}

void CAnswerBox::OnNo() {
    End(IDC_ANSWER_NO);
}
