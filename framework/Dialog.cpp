#include "framework/Dialog.h"

namespace {

// Messages whose answer is the dialog procedure's return value rather than DWLP_MSGRESULT.
bool answersDirectly(UINT message) {
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    }
    return false;
}

} // namespace

INT_PTR Dialog::DoModal(HWND owner) {
    modal_ = true;
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner,
                             DialogProcedure, reinterpret_cast<LPARAM>(this));
}

bool Dialog::Create(HWND parent) {
    modal_ = false;
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), parent,
                                DialogProcedure, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void Dialog::End(INT_PTR result) {
    if (modal_)
        ::EndDialog(handle(), result);
    else
        Destroy();
}

bool Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (modal_) End(LOWORD(wParam));
        result = 0;
        return true;
    }
    return false;
}

INT_PTR CALLBACK Dialog::DialogProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) reinterpret_cast<Dialog*>(lParam)->Bind(handle, DWLP_USER);
    auto* self = static_cast<Dialog*>(reinterpret_cast<Window*>(::GetWindowLongPtrW(handle, DWLP_USER)));
    if (!self) return FALSE;
    LRESULT result = 0;
    bool handled = self->Deliver(message, wParam, lParam, result);
    if (message == WM_INITDIALOG && !handled) {
        handled = true;
        result = TRUE; // the dialog manager gives the focus to the first control
    }
    if (message == WM_NCDESTROY) self->Unbind();
    if (!handled) return FALSE;
    if (answersDirectly(message)) return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrW(handle, DWLP_MSGRESULT, result);
    return TRUE;
}
