#include "help/AboutPage.h"

#include "framework/Handle.h"
#include "framework/Utf8.h"
#include "help/HelpPagesIds.h"
#include "help/Product.h"

#include <shellapi.h>

namespace {

const COLORREF kLinkBlue = RGB(0, 0, 255);
const COLORREF kPictureTransparent = RGB(0, 0, 255);
const int kPictureLeft = 150, kPictureTop = 150, kPictureWidth = 153, kPictureHeight = 165;

} // namespace

CWindowHelpAbout::CWindowHelpAbout(const PageContext& context)
    : COptionPage(context, {IDD_PAGE_ABOUT, 0, 0}),
      version_(" " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor)),
      hand_(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649))) { // the system hand, IDC_HAND
    nameAndVersion_ = kApplicationTitle + version_;
}

bool CWindowHelpAbout::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Only the link has its own cursor; elsewhere the default handling applies.
    if (message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) != GetItem(IDC_ABOUT_SITE)) return false;
    return dispatchMessageMap(*this, message, wParam, lParam, result) ||
           COptionPage::OnMessage(message, wParam, lParam, result);
}

void CWindowHelpAbout::OnOpen() {
    SetItemText(IDC_ABOUT_NAME, nameAndVersion_);
    SetItemText(IDC_ABOUT_VERSION, version_);
    SetItemText(IDC_ABOUT_SITE, kSiteAddress);
}

LRESULT CWindowHelpAbout::OnColourStatic(WPARAM dc, LPARAM control) {
    if (reinterpret_cast<HWND>(control) != GetItem(IDC_ABOUT_SITE)) return 0; // the default colours
    ::SetTextColor(reinterpret_cast<HDC>(dc), kLinkBlue);
    ::SetBkColor(reinterpret_cast<HDC>(dc), ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CWindowHelpAbout::OnSetCursor(WPARAM, LPARAM) {
    ::SetCursor(hand_);
    return TRUE;
}

LRESULT CWindowHelpAbout::OnPaint(WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(handle(), &paint);
    GdiObject picture(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_ABOUT_PICTURE),
                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (dc && picture) {
        BITMAP size = {};
        ::GetObjectW(picture.get(), sizeof size, &size);
        HDC memory = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(memory, picture.get());
        ::TransparentBlt(dc, kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight, memory, 0, 0,
                         size.bmWidth, size.bmHeight, kPictureTransparent);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
    }
    ::EndPaint(handle(), &paint);
    return 0;
}

void CWindowHelpAbout::OnOpenSite() {
    ::ShellExecuteW(handle(), L"open", widen(kSiteAddress).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
