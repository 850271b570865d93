#include "tests/app/ShellFixture.h"

#include "framework/Utf8.h"

std::wstring builtProgramPath() {
    return widen(QV_BUILT_PROGRAM);
}

void selectNothing(OptionSet& options) {
    options.browser = BrowserWords{};
    options.windows = OptionSet::Windows{};
    options.apps = OptionSet::Apps{};
    options.ie.compatCacheIndexDat = options.ie.privacIEIndexDat = 0;
}

void settle(HWND window) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &ignored);
}
