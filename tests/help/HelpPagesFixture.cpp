#include "tests/help/HelpPagesFixture.h"

#include "framework/Utf8.h"

namespace {

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK findControl(HWND child, LPARAM searchParam) {
    auto& search = *reinterpret_cast<ControlSearch*>(searchParam);
    if (::GetDlgCtrlID(child) != search.id) return TRUE;
    search.found = child;
    return FALSE;
}

} // namespace

HWND controlIn(HWND mainWindow, int controlId) {
    ControlSearch search = {controlId, nullptr};
    ::EnumChildWindows(mainWindow, findControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// GetWindowText does not ask another process's control for its text: the message does.
std::string controlText(HWND control) {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 120000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(control, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL,
                          120000, &copied);
    text.resize(copied);
    return narrow(text);
}

// Posted: a press that opens a box must not hold the test until the box is answered.
void click(HWND button) {
    ::PostMessageW(button, BM_CLICK, 0, 0);
}
