/*
 * Registers one window class on first use and creates a captioned overlapped window of it, which
 * is destroyed with the object.
 */
#include "tests/support/TestWindow.h"

const wchar_t* testWindowClass() {
    // The function-local static makes the registration run on the first call only.
    static const bool registered = [] {
        WNDCLASSEXW windowClass = {};
        windowClass.lpszClassName = L"QvTestWindow";
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        return Window::RegisterWindowClass(windowClass);
    }();
    (void)registered;
    return L"QvTestWindow";
}

TestWindow::TestWindow(int x, int y, int width, int height) {
    CreateEx(0, testWindowClass(), "Test window", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, width, height,
             nullptr);
}

TestWindow::~TestWindow() {
    // Destroy is skipped when the window no longer has a handle.
    if (handle()) Destroy();
}
