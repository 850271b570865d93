// The bar between the navigation tree and the page host: dragged sideways, it tells its owner how
// far it moved.
#pragma once

#include "framework/Window.h"

const UINT kMsgSplitterMoved = 10002;

class CSplitterBar : public Window {
  public:
    enum Orientation { kUpright = 1, kLying = 2 };
    // The bar is upright when the rectangle is narrower than high, unless told otherwise.
    bool Create(HWND parent, const RECT& rect, int id, int orientation = 0);
    void SetRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

  protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return dispatchMessageMap(*this, message, wParam, lParam, result);
    }

  private:
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    LRESULT OnButtonDown(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnButtonUp(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    // Two lines beside the tracking position, drawn so that drawing them again erases them.
    void DrawTrackingMark() const;
    int TrackFromCursor() const;

    bool dragging_ = false;
    int orientation_ = 1; // 1 vertical (dragged sideways), 2 horizontal
    int track_ = 0;       // parent client coordinates, along the drag direction
    int dragStart_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;

  public:
    static constexpr MessageEntry<CSplitterBar> kMessages[] = {
        {WM_PAINT, &CSplitterBar::OnPaint},
        {WM_SETCURSOR, &CSplitterBar::OnSetCursor},
        {WM_LBUTTONDOWN, &CSplitterBar::OnButtonDown},
        {WM_MOUSEMOVE, &CSplitterBar::OnMouseMove},
        {WM_LBUTTONUP, &CSplitterBar::OnButtonUp},
        {WM_CAPTURECHANGED, &CSplitterBar::OnCaptureChanged},
    };
};
