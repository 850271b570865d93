// The base of every window and dialog class, and a plain non-owning wrapper around any HWND.
#pragma once

#include "framework/MessageMap.h"

#include <windows.h>

#include <string>

class Window {
  public:
    Window() = default;
    explicit Window(HWND handle) : handle_(handle) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    bool Show(int command = SW_SHOW) const { return ::ShowWindow(handle_, command) != FALSE; }
    bool IsVisible() const { return ::IsWindowVisible(handle_) != FALSE; }
    void Enable(bool enable = true) const { ::EnableWindow(handle_, enable); }
    bool IsEnabled() const { return ::IsWindowEnabled(handle_) != FALSE; }
    void SetText(const std::string& utf8) const;
    std::string GetText() const;
    void SetFont(HFONT font, bool redraw = true) const {
        Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    }
    void Move(int x, int y, int width, int height, bool repaint = true) const {
        ::MoveWindow(handle_, x, y, width, height, repaint);
    }
    RECT WindowRect() const;
    RECT ClientRect() const;
    // Keeps the window on the work area, as users expect of a box.
    void CenterOn(HWND other) const;
    bool Destroy() const { return ::DestroyWindow(handle_) != FALSE; }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(handle_, message, wParam, lParam);
    }
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(handle_, message, wParam, lParam) != FALSE;
    }

    HWND GetItem(int id) const { return ::GetDlgItem(handle_, id); }
    LRESULT SendItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessageW(handle_, id, message, wParam, lParam);
    }
    void SetItemText(int id, const std::string& utf8) const { Window(GetItem(id)).SetText(utf8); }
    std::string GetItemText(int id) const { return Window(GetItem(id)).GetText(); }

    // Plain windows (the main window, panels): the class's procedure is Window's. Fills in the
    // procedure, instance, size and a default cursor; an already registered class is fine.
    static bool RegisterWindowClass(WNDCLASSEXW windowClass);
    bool CreateEx(DWORD exStyle, const wchar_t* className, const std::string& title, DWORD style, int x,
                  int y, int width, int height, HWND parent, int idOrZero = 0);

  protected:
    // True when handled, with the answer in result; otherwise the default procedure runs.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Window and Dialog each install their procedure; this is the link back to the object.
    void Bind(HWND handle, int userSlot);
    void Unbind();
    // Runs OnMessage with exceptions stopped at the procedure; false when not handled or thrown.
    bool Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) noexcept;

  private:
    static LRESULT CALLBACK WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
    int userSlot_ = 0;
    bool bound_ = false;
};

// The window that owns boxes shown without a parent.
void setMainWindow(HWND window);
HWND mainWindow();
