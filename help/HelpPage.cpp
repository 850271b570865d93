#include "help/HelpPage.h"

#include "help/HelpPagesIds.h"

#include <htmlhelp.h>

#include <type_traits>

namespace {

// The help window type is the program's name without spaces and " Help".
const char kWindowType[] = "QuillonvastrenePortable Help";
const char kHelpFile[] = "vorn.chm"; // start-up made the program folder the current one
const char kHelpFileAndType[] = "vorn.chm>QuillonvastrenePortable Help";
const char kContents[] = "vorn.chm::/Table of Contents.hhc";
const char kHomePage[] = "vorn.chm::/Introduction/introduction.html";

static_assert(std::is_same<LPCTSTR, LPCSTR>::value, "the window-type record is passed to HtmlHelpA");
#ifndef _WIN64
static_assert(sizeof(HH_WINTYPE) == 196, "the help system expects the 196-byte record");
#endif

} // namespace

CWindowHelp::CWindowHelp(const PageContext& context) : COptionPage(context, {IDD_PAGE_HELP, 0, 0}) {}

CWindowHelp::~CWindowHelp() {
    if (library_) ::FreeLibrary(library_);
}

bool CWindowHelp::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_SHOWWINDOW && wParam && !helpTried_) {
        helpTried_ = true;
        OpenHelp();
    } else if (message == WM_SIZE && helpShown_) {
        const SIZE size = {LOWORD(lParam), HIWORD(lParam)};
        RefreshHelpWindow(&size);
    } else if (message == WM_PAINT && helpShown_) {
        RefreshHelpWindow(nullptr);
    }
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

// The help window is made when the page is first shown, not with the page at start-up: the help
// library then costs nothing to a user who never opens it.
void CWindowHelp::OpenHelp() {
    library_ = ::LoadLibraryW(L"hhctrl.ocx");
    if (library_)
        htmlHelp_ =
            reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(::GetProcAddress(library_, "HtmlHelpA")));
    if (!htmlHelp_) return;

    HH_WINTYPE type = {};
    type.cbStruct = sizeof type;
    type.pszType = kWindowType;
    type.fsValidMembers = HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_STYLES | HHWIN_PARAM_EXSTYLES |
                          HHWIN_PARAM_RECT | HHWIN_PARAM_SHOWSTATE | HHWIN_PARAM_TB_FLAGS |
                          HHWIN_PARAM_EXPANSION | HHWIN_PARAM_TABPOS;
    type.fsWinProperties = HHWIN_PROP_NOTITLEBAR | HHWIN_PROP_NODEF_STYLES | HHWIN_PROP_TRI_PANE;
    type.dwStyles = WS_CHILD;
    type.dwExStyles = 0;
    type.rcWindowPos = RECT{0, 0, 400, 400};
    type.nShowState = SW_SHOW;
    type.iNavWidth = 250;
    type.pszToc = kContents;
    type.pszFile = kHomePage;
    type.pszHome = kHomePage;
    type.fsToolBarFlags = HHWIN_BUTTON_BACK | HHWIN_BUTTON_HOME | HHWIN_BUTTON_PRINT;
    type.fNotExpanded = FALSE;
    type.curNavType = 3;
    type.tabpos = 0;
    htmlHelp_(handle(), kHelpFile, HH_SET_WIN_TYPE, reinterpret_cast<DWORD_PTR>(&type));
    htmlHelp_(handle(), kHelpFileAndType, HH_DISPLAY_TOC, 0);
    helpShown_ = true;
    const RECT page = ClientRect();
    const SIZE size = {page.right, page.bottom};
    RefreshHelpWindow(&size);
}

void CWindowHelp::RefreshHelpWindow(const SIZE* size) const {
    HH_WINTYPE* type = nullptr;
    const HWND found =
        htmlHelp_(handle(), kHelpFileAndType, HH_GET_WIN_TYPE, reinterpret_cast<DWORD_PTR>(&type));
    if (!found || found == reinterpret_cast<HWND>(-1) || !type) return;
    if (size && type->hwndHelp) ::MoveWindow(type->hwndHelp, 0, 0, size->cx, size->cy, FALSE);
    const UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
    for (HWND window : {type->hwndHTML, type->hwndNavigation, type->hwndToolBar, type->hwndHelp})
        if (window) ::RedrawWindow(window, nullptr, nullptr, redraw);
}

LRESULT CWindowHelp::OnDestroy(WPARAM, LPARAM) {
    if (htmlHelp_) htmlHelp_(nullptr, nullptr, HH_CLOSE_ALL, 0);
    return 0;
}
