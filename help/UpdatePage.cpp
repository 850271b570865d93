#include "help/UpdatePage.h"

#include "framework/boxes/MessageBoxes.h"
#include "help/HelpPagesIds.h"
#include "help/Product.h"

#include <richedit.h>

namespace {

const char kPressCheck[] = "Please click the 'Check for updates' button";
const char kAbortQuestion[] = "Do you want to abort checking?";

} // namespace

CWindowHelpCheckUpdates::CWindowHelpCheckUpdates(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_CHECK_UPDATES, 0, 0}) {}

CWindowHelpCheckUpdates::~CWindowHelpCheckUpdates() {
    if (check_) check_->Abort();
}

bool CWindowHelpCheckUpdates::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

void CWindowHelpCheckUpdates::OnOpen() {
    Window status(GetItem(IDC_UPDATE_STATUS));
    CHARFORMATW format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = RGB(0, 0, 0);
    status.Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    status.Send(EM_AUTOURLDETECT, TRUE, 0);
    status.Send(EM_SETEVENTMASK, 0, ENM_LINK);
    status.Send(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(::GetSysColor(COLOR_BTNFACE)));
    status.SetText(kPressCheck);
}

void CWindowHelpCheckUpdates::SetIdle(bool idle) const {
    Window(GetItem(IDC_UPDATE_CHECK)).Enable(idle);
    Window(GetItem(IDC_UPDATE_CANCEL)).Enable(!idle);
}

void CWindowHelpCheckUpdates::OnCheck() {
    if (check_) return;
    SetIdle(false);
    check_ = std::make_shared<UpdateCheck>(handle(), ++checks_, kApplicationTitle,
                                           Version{kVersionMajor, kVersionMinor});
    if (!check_->Start()) {
        check_.reset();
        SetIdle(true);
    }
}

// The check is told to stop and ends within a moment; its last message makes the page idle again.
void CWindowHelpCheckUpdates::OnAbort() {
    if (!check_) return;
    if (!AskYesNo(handle(), "Warning", "", kAbortQuestion, IDI_ASK)) return;
    if (!check_) return; // it ended while the question was open
    check_->Abort();
    Window(GetItem(IDC_UPDATE_CANCEL)).Enable(false);
}

LRESULT CWindowHelpCheckUpdates::OnProgress(WPARAM ended, LPARAM tag) {
    if (!check_ || tag != checks_) return 0;
    SetItemText(IDC_UPDATE_STATUS, check_->status());
    if (ended) {
        if (check_->hasUpgradeNote()) upgradeNote_ = check_->upgradeNote();
        check_.reset();
        SetIdle(true);
    }
    return 0;
}

LRESULT CWindowHelpCheckUpdates::OnDestroy(WPARAM, LPARAM) {
    if (check_) check_->Abort();
    check_.reset();
    return 0;
}
