#include "pages/ApplicationsPage.h"

#include "engine/run/CleanRun.h"
#include "engine/run/OptionSetGates.h"
#include "engine/process/ProcessGuard.h"
#include "options/OptionTable.h"
#include "pages/ApplicationsPageIds.h"

static_assert(IDC_APPS_CLEAR == 889, "the command table names the CLEAR button");

namespace {

const int kCmdSkypeQuitWatch = 83;
const char kSkypeOnQuit[] = "apps.skypeOnQuit";

} // namespace

CWindowApplicationHistory::CWindowApplicationHistory(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_APPS, IDC_APPS_APPLY, IDC_APPS_RESET}) {}

bool CWindowApplicationHistory::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

void CWindowApplicationHistory::TellSkypeQuitWatch() const {
    ::PostMessageW(mainWindow_, WM_COMMAND, kCmdSkypeQuitWatch, 0);
}

void CWindowApplicationHistory::Apply() {
    ReadValues();
    WriteValues();
    ShowValues();
    TellSkypeQuitWatch();
    SetApplied();
}

bool CWindowApplicationHistory::QuickSelect() {
    TickQuickSelectShare();
    setOn(options_, *findOption(kSkypeOnQuit), true);
    ShowValues();
    TellSkypeQuitWatch();
    Apply();
    return true;
}

void CWindowApplicationHistory::RunTasks() {
    runDirectApplicationsPart(cleaner_, OptionSetGates(options_), skypeGuardOf(guard_));
}

void CWindowApplicationHistory::ClearAllNow() {
    LoadValues();
    RunTasks();
}

void CWindowApplicationHistory::OnClear() {
    RunPageClear({false, false,
                  [this] {
                      if (options_.apps.toolbarSearch) guard_.AskToCloseAllBrowsers();
                  },
                  [this] { RunTasks(); }});
}
