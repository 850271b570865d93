// A window that shows one child which may be larger than itself: a scroll bar appears in each
// direction the child does not fit, and scrolling moves the child. A child that fits fills the
// window.
#pragma once

#include <windows.h>

class ScrollArea {
  public:
    // The window that holds the child and receives its scroll messages.
    void SetArea(HWND area) { area_ = area; }

    // Shows `content` whole or scrollable: at least the area's size, at least `size`.
    void Show(HWND content, SIZE size);
    // Scrolls as little as brings `control`, one of the child's, into view (its left and upper
    // edges first where it is larger than the view).
    void Reveal(HWND control);
    // WM_HSCROLL, WM_VSCROLL and WM_MOUSEWHEEL; false for every other message.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  private:
    void ScrollTo(int bar, int position);
    void Place() const;

    HWND area_ = nullptr;
    HWND content_ = nullptr;
    SIZE size_ = {0, 0};
    SIZE view_ = {0, 0};
    POINT offset_ = {0, 0};
};
