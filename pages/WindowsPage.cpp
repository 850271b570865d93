/*
 * Drives the Windows page. Apply stores the values and mirrors the page-file option into the
 * system setting, warning when that write fails. The Clear button and a direct clean both run the
 * Windows part of a clean through RunTasks.
 */
#include "pages/WindowsPage.h"

#include "engine/run/CleanRun.h"
#include "engine/run/OptionSetGates.h"
#include "framework/boxes/MessageBoxes.h"
#include "options/OptionTable.h"
#include "pages/PageFileSetting.h"
#include "pages/WindowsPageIds.h"

static_assert(IDC_WINDOWS_CLEAR == 883, "the command table names the CLEAR button");

CWindowWindowsHistory::CWindowWindowsHistory(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_WINDOWS, IDC_WINDOWS_APPLY, IDC_WINDOWS_RESET}) {}

bool CWindowWindowsHistory::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

void CWindowWindowsHistory::Apply() {
    ReadValues();
    WriteValues();
    // The option is kept whatever the registry says; but a user who believes the page file is
    // wiped while Windows was never told must hear of it.
    const LSTATUS status = writeClearPageFileAtShutdown(options_.windows.pageFileAtShutdown != 0);
    // SetApplied comes before the warning, so the page counts as applied even when the system
    // write failed.
    SetApplied();
    if (status != ERROR_SUCCESS)
        ShowMessage(handle(), "Warning", "", pageFileSettingFailure(status), IDI_MESSAGE);
}

bool CWindowWindowsHistory::QuickSelect() {
    // Quick select is done by SelectShareAndApply, and true is always returned.
    SelectShareAndApply();
    return true;
}

void CWindowWindowsHistory::RunTasks() {
    // The gates are built from the option set each time, so every run sees the values stored at
    // that moment.
    runDirectWindowsPart(cleaner_, OptionSetGates(options_), handle());
}

void CWindowWindowsHistory::ClearAllNow() {
    LoadValues();
    RunTasks();
}

void CWindowWindowsHistory::OnClear() {
    RunPageClear({false, true, nullptr, [this] { RunTasks(); }});
}
