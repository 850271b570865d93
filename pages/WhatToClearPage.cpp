/*
 * Drives the What-to-clear page. Its check boxes are written to the option set as soon as they are
 * clicked, so Apply and Reset only resynchronize the boxes and clear the dirty mark. Its buttons
 * post commands to the main window, which then runs the clean, the preview or Quick select.
 */
#include "pages/WhatToClearPage.h"

#include "engine/run/CleanRun.h"
#include "options/OptionTable.h"
#include "pages/WhatToClearPageIds.h"

namespace {

const char kClearOnBrowserClose[] = "general.clearOnBrowserClose";
const int kCmdClearHistory = 64;
const int kCmdBrowserCloseWatch = 79;
const int kCmdQuickSelect = 2005;
const int kCmdPreview = 2010;

} // namespace

CWindowSecurityHistory::CWindowSecurityHistory(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_WHAT_TO_CLEAR, IDC_WHAT_APPLY, IDC_WHAT_RESET}) {}

bool CWindowSecurityHistory::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

// The boxes write their option at once: this page never holds unapplied changes.
void CWindowSecurityHistory::OnCheckBox(int controlId) {
    ReadValues();
    // Walks the check-box option table for entries that belong to this page's template and the
    // clicked control. A change of clear-on-browser-close also posts kCmdBrowserCloseWatch, so the
    // main window acts on the new value.
    for (const OptionRef& option : checkboxOptions()) {
        if (option.dialogId != templateId() || option.controlId != controlId) continue;
        setOn(options_, option, value(option.name));
        if (option.name == kClearOnBrowserClose)
            ::PostMessageW(mainWindow_, WM_COMMAND, kCmdBrowserCloseWatch, 0);
    }
}

void CWindowSecurityHistory::Apply() {
    ReadValues();
    SetApplied();
}

void CWindowSecurityHistory::Reset() {
    ShowValues();
    SetApplied();
}

bool CWindowSecurityHistory::QuickSelect() {
    // The box and the option set are set together, so Quick select on this page needs no Apply.
    setValue(kClearOnBrowserClose, true);
    setOn(options_, *findOption(kClearOnBrowserClose), true);
    ShowValues();
    ::PostMessageW(mainWindow_, WM_COMMAND, kCmdBrowserCloseWatch, 0);
    return true;
}

void CWindowSecurityHistory::ClearAllNow() {
    runDirectBrowserPart(cleaner_, heldValues_);
}

void CWindowSecurityHistory::OnClearAll() {
    ::PostMessageW(mainWindow_, WM_COMMAND, kCmdClearHistory, 0);
}

void CWindowSecurityHistory::OnPreview() {
    ::PostMessageW(mainWindow_, WM_COMMAND, kCmdPreview, 0);
}

void CWindowSecurityHistory::OnQuickSelect() {
    ::PostMessageW(mainWindow_, WM_COMMAND, kCmdQuickSelect, 0);
}
