/*
 * Links each window made through CreateEx to its object: the object travels as the creation
 * parameter, WindowProcedure stores it in GWLP_USERDATA on WM_NCCREATE, then passes each message
 * through Deliver to the virtual OnMessage and falls back to DefWindowProcW. The slot is cleared
 * on WM_NCDESTROY and by the destructor, so later messages reach the default procedure rather than
 * a destroyed object. Also keeps the main window handle for boxes shown without a parent.
 */
#include "framework/Window.h"

#include "framework/Utf8.h"

#include <atomic>

namespace {

// Atomic, so setting and reading the handle from different threads is well defined.
std::atomic<HWND> g_mainWindow{nullptr};

} // namespace

void setMainWindow(HWND window) {
    g_mainWindow = window;
}

HWND mainWindow() {
    return g_mainWindow;
}

Window::~Window() {
    // The window may outlive the object: its procedure must not reach a destroyed one.
    Unbind();
}

void Window::SetText(const std::string& utf8) const {
    ::SetWindowTextW(handle_, widen(utf8).c_str());
}

std::string Window::GetText() const {
    const int length = ::GetWindowTextLengthW(handle_);
    // One extra character for the terminating null; the string is then cut to the count actually
    // copied, which is 0 if the call fails.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(handle_, &text[0], length + 1)));
    return narrow(text);
}

RECT Window::WindowRect() const {
    RECT rect = {};
    ::GetWindowRect(handle_, &rect);
    return rect;
}

RECT Window::ClientRect() const {
    RECT rect = {};
    ::GetClientRect(handle_, &rect);
    return rect;
}

void Window::CenterOn(HWND other) const {
    RECT area = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const RECT around = other ? Window(other).WindowRect() : area;
    const RECT own = WindowRect();
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    // Example: a 200-wide box over a 600-wide owner at x 100 lands at 100 + 200 = 300; the right
    // and bottom checks run before the left and top ones, so a box larger than the work area keeps
    // its left and top edges visible.
    if (x + width > area.right) x = area.right - width;
    if (y + height > area.bottom) y = area.bottom - height;
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    ::SetWindowPos(handle_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Window::RegisterWindowClass(WNDCLASSEXW windowClass) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    if (!windowClass.hCursor) windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // A second registration of the same class fails with ERROR_CLASS_ALREADY_EXISTS and still
    // counts as success.
    return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool Window::CreateEx(DWORD exStyle, const wchar_t* className, const std::string& title, DWORD style, int x,
                      int y, int width, int height, HWND parent, int idOrZero) {
    // WM_NCCREATE binds the object, so the handle is known before CreateWindowEx returns.
    return ::CreateWindowExW(exStyle, className, widen(title).c_str(), style, x, y, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOrZero)),
                             ::GetModuleHandleW(nullptr), this) != nullptr;
}

bool Window::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

void Window::Bind(HWND handle, int userSlot) {
    handle_ = handle;
    userSlot_ = userSlot;
    bound_ = true;
    ::SetWindowLongPtrW(handle, userSlot, reinterpret_cast<LONG_PTR>(this));
}

void Window::Unbind() {
    if (bound_ && handle_) ::SetWindowLongPtrW(handle_, userSlot_, 0);
    bound_ = false;
    handle_ = nullptr;
}

bool Window::Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) noexcept {
    try {
        return OnMessage(message, wParam, lParam, result);
    } catch (...) {
        // A handler that failed leaves the message to the default processing.
        return false;
    }
}

LRESULT CALLBACK Window::WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) self->Bind(handle, GWLP_USERDATA);
    }
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(handle, message, wParam, lParam);
    LRESULT result = 0;
    const bool handled = self->Deliver(message, wParam, lParam, result);
    if (!handled) result = ::DefWindowProcW(handle, message, wParam, lParam);
    // Unbinding only after the default processing lets OnMessage see WM_NCDESTROY; afterwards the
    // slot is zero and handle_ is null.
    if (message == WM_NCDESTROY) self->Unbind();
    return result;
}
