#include "framework/ScrollArea.h"

#include <algorithm>
#include <climits>

namespace {

// The area's size with the bars it needs; a bar in one direction takes room from the other.
struct Fit {
    SIZE view;
    bool horizontal, vertical;
};

Fit fitInto(SIZE whole, SIZE content) {
    Fit fit = {whole, false, false};
    for (int round = 0; round < 2; ++round) {
        fit.vertical = content.cy > fit.view.cy;
        fit.horizontal = content.cx > whole.cx - (fit.vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
        fit.view.cx = whole.cx - (fit.vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
        fit.view.cy = whole.cy - (fit.horizontal ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    }
    return fit;
}

void setBar(HWND area, int bar, bool shown, long contentLength, long viewLength, long position) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = shown ? static_cast<int>(contentLength) - 1 : 0;
    info.nPage = shown ? static_cast<UINT>(viewLength) : 0;
    info.nPos = static_cast<int>(position);
    ::SetScrollInfo(area, bar, &info, TRUE);
    ::ShowScrollBar(area, bar, shown);
}

} // namespace

void ScrollArea::Show(HWND content, SIZE size) {
    content_ = content;
    size_ = size;
    if (!area_ || !content_) return;
    RECT outer = {};
    ::GetWindowRect(area_, &outer);
    const Fit fit = fitInto({outer.right - outer.left, outer.bottom - outer.top}, size);
    view_ = fit.view;
    offset_.x = fit.horizontal ? std::max(0L, std::min(offset_.x, size.cx - view_.cx)) : 0;
    offset_.y = fit.vertical ? std::max(0L, std::min(offset_.y, size.cy - view_.cy)) : 0;
    setBar(area_, SB_HORZ, fit.horizontal, size.cx, view_.cx, offset_.x);
    setBar(area_, SB_VERT, fit.vertical, size.cy, view_.cy, offset_.y);
    Place();
}

void ScrollArea::Place() const {
    ::MoveWindow(content_, -offset_.x, -offset_.y, std::max(size_.cx, view_.cx), std::max(size_.cy, view_.cy),
                 TRUE);
}

void ScrollArea::ScrollTo(int bar, int position) {
    LONG& at = bar == SB_HORZ ? offset_.x : offset_.y;
    const long last = bar == SB_HORZ ? size_.cx - view_.cx : size_.cy - view_.cy;
    const long next = std::max(0L, std::min<long>(position, last));
    if (next == at) return;
    at = next;
    ::SetScrollPos(area_, bar, static_cast<int>(next), TRUE);
    Place();
}

void ScrollArea::Reveal(HWND control) {
    if (!content_ || !control || !::IsChild(content_, control)) return;
    RECT rect = {};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, content_, reinterpret_cast<POINT*>(&rect), 2);
    const auto reach = [](long at, long view, long from, long to) {
        if (to - from > view || from < at) return from;
        return to > at + view ? to - view : at;
    };
    ScrollTo(SB_HORZ, static_cast<int>(reach(offset_.x, view_.cx, rect.left, rect.right)));
    ScrollTo(SB_VERT, static_cast<int>(reach(offset_.y, view_.cy, rect.top, rect.bottom)));
}

bool ScrollArea::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_HSCROLL && message != WM_VSCROLL && message != WM_MOUSEWHEEL) return false;
    result = 0;
    if (!content_) return true;
    if (message == WM_MOUSEWHEEL) {
        const int bar = size_.cy > view_.cy ? SB_VERT : SB_HORZ;
        const long line = ::GetSystemMetrics(SM_CYMENU);
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        ScrollTo(bar, static_cast<int>((bar == SB_HORZ ? offset_.x : offset_.y) - notches * 3 * line));
        return true;
    }
    const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
    const long at = bar == SB_HORZ ? offset_.x : offset_.y;
    const long page = bar == SB_HORZ ? view_.cx : view_.cy;
    const long line = ::GetSystemMetrics(SM_CYMENU);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        ScrollTo(bar, static_cast<int>(at - line));
        break;
    case SB_LINEDOWN:
        ScrollTo(bar, static_cast<int>(at + line));
        break;
    case SB_PAGEUP:
        ScrollTo(bar, static_cast<int>(at - page));
        break;
    case SB_PAGEDOWN:
        ScrollTo(bar, static_cast<int>(at + page));
        break;
    case SB_TOP:
        ScrollTo(bar, 0);
        break;
    case SB_BOTTOM:
        ScrollTo(bar, INT_MAX);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        if (::GetScrollInfo(area_, bar, &info)) ScrollTo(bar, info.nTrackPos);
        break;
    default:
        break;
    }
    return true;
}
