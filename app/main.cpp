// Start-up until the application shell arrives: the program folder, the settings and a plain
// main window whose closing saves them.
#include "framework/Utf8.h"
#include "framework/Window.h"
#include "options/OptionSet.h"
#include "options/SettingsFile.h"

#include <windows.h>

namespace {

const wchar_t kClassName[] = L"QuillonvastrenePortable";
const char kTitle[] = "Quillonvastrene Portable";

class StartWindow : public Window {
public:
    explicit StartWindow(OptionSet& options) : options_(options) {}

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return dispatchMessageMap(*this, message, wParam, lParam, result);
    }

private:
    LRESULT OnClose(WPARAM, LPARAM) {
        saveSettings(options_);
        Destroy();
        return 0;
    }
    LRESULT OnDestroy(WPARAM, LPARAM) {
        ::PostQuitMessage(0);
        return 0;
    }

    OptionSet& options_;

public:
    static constexpr MessageEntry<StartWindow> kMessages[] = {
        {WM_CLOSE, &StartWindow::OnClose},
        {WM_DESTROY, &StartWindow::OnDestroy},
    };
};

std::string executableFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.erase(folder.find_last_of(L'\\'));
    return narrow(folder);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    static OptionSet options;
    options.programFolder = executableFolder();
    ::SetCurrentDirectoryW(widen(options.programFolder).c_str());
    loadSettings(options);

    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    Window::RegisterWindowClass(windowClass);

    StartWindow window(options);
    const OptionSet::General& g = options.general;
    if (!window.CreateEx(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, static_cast<int>(g.windowLeft),
                         static_cast<int>(g.windowTop), static_cast<int>(g.windowWidth),
                         static_cast<int>(g.windowHeight), nullptr))
        return 1;
    setMainWindow(window.handle());
    window.Show(show);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
