#include "app/SplitterBar.h"

#include "framework/Handle.h"

#include <algorithm>

namespace {

const wchar_t kSplitterClass[] = L"QvSplitterBar";

HCURSOR sizingCursor(int orientation) {
    static const HCURSOR westEast = ::LoadCursor(nullptr, IDC_SIZEWE);
    static const HCURSOR northSouth = ::LoadCursor(nullptr, IDC_SIZENS);
    return orientation == 1 ? westEast : northSouth;
}

} // namespace

bool CSplitterBar::Create(HWND parent, const RECT& rect, int id, int orientation) {
    WNDCLASSEXW windowClass = {};
    windowClass.lpszClassName = kSplitterClass;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!RegisterWindowClass(windowClass)) return false;
    orientation_ = orientation                                           ? orientation
                   : (rect.right - rect.left) < (rect.bottom - rect.top) ? kUpright
                                                                         : kLying;
    return CreateEx(0, kSplitterClass, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, id);
}

void CSplitterBar::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

LRESULT CSplitterBar::OnPaint(WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(handle(), &paint);
    RECT rect = ClientRect();
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // Shadow on the top and left, highlight on the bottom and right.
    HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH light = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    RECT edge = {rect.left, rect.top, rect.right, rect.top + 1};
    ::FillRect(dc, &edge, shadow);
    edge = {rect.left, rect.top, rect.left + 1, rect.bottom};
    ::FillRect(dc, &edge, shadow);
    edge = {rect.left, rect.bottom - 1, rect.right, rect.bottom};
    ::FillRect(dc, &edge, light);
    edge = {rect.right - 1, rect.top, rect.right, rect.bottom};
    ::FillRect(dc, &edge, light);
    ::EndPaint(handle(), &paint);
    return 0;
}

LRESULT CSplitterBar::OnSetCursor(WPARAM, LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT) return FALSE;
    ::SetCursor(sizingCursor(orientation_));
    return TRUE;
}

int CSplitterBar::TrackFromCursor() const {
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(::GetParent(handle()), &cursor);
    const int position = orientation_ == 1 ? cursor.x : cursor.y;
    return std::max(minimum_, std::min(position, maximum_));
}

LRESULT CSplitterBar::OnButtonDown(WPARAM, LPARAM) {
    ::SetCapture(handle());
    RECT rect = WindowRect();
    ::MapWindowPoints(nullptr, ::GetParent(handle()), reinterpret_cast<POINT*>(&rect), 2);
    dragStart_ = orientation_ == 1 ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    track_ = dragStart_;
    dragging_ = true;
    DrawTrackingMark();
    return 0;
}

LRESULT CSplitterBar::OnMouseMove(WPARAM, LPARAM) {
    if (!dragging_) return 0;
    DrawTrackingMark();
    track_ = TrackFromCursor();
    DrawTrackingMark();
    return 0;
}

LRESULT CSplitterBar::OnButtonUp(WPARAM, LPARAM) {
    if (!dragging_) return 0;
    DrawTrackingMark();
    dragging_ = false;
    HWND parent = ::GetParent(handle());
    ::SendMessageW(parent, kMsgSplitterMoved, 0, static_cast<LPARAM>(track_ - dragStart_));
    RECT rect = WindowRect();
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (orientation_ == 1)
        Move(track_ - width / 2, rect.top, width, height);
    else
        Move(rect.left, track_ - height / 2, width, height);
    ::ReleaseCapture();
    return 0;
}

LRESULT CSplitterBar::OnCaptureChanged(WPARAM, LPARAM) {
    // Capture taken away mid-drag (a box popped up): the mark must not stay on the screen.
    if (dragging_) {
        DrawTrackingMark();
        dragging_ = false;
    }
    return 0;
}

void CSplitterBar::DrawTrackingMark() const {
    HWND parent = ::GetParent(handle());
    RECT bar = WindowRect();
    POINT at = {track_, track_};
    ::ClientToScreen(parent, &at);
    HDC screen = ::GetDC(nullptr);
    GdiObject pen(::CreatePen(PS_SOLID, 1, RGB(200, 200, 200)));
    HGDIOBJ oldPen = ::SelectObject(screen, pen.get());
    const int oldMode = ::SetROP2(screen, R2_NOTXORPEN);
    for (int offset : {-1, 1}) {
        if (orientation_ == 1) {
            ::MoveToEx(screen, at.x + offset, bar.top, nullptr);
            ::LineTo(screen, at.x + offset, bar.bottom);
        } else {
            ::MoveToEx(screen, bar.left, at.y + offset, nullptr);
            ::LineTo(screen, bar.right, at.y + offset);
        }
    }
    ::SetROP2(screen, oldMode);
    ::SelectObject(screen, oldPen);
    ::ReleaseDC(nullptr, screen);
}
