// hook.dll: empties the clipboard after a paste with Ctrl+V or Shift+Insert in any application.
//
// A low-level keyboard hook on a thread of the library's own sees every key on its way to the
// application that has the focus. It only notes that a paste key went down; once that key comes
// up again the application has its paste in its queue, and a short wait later the clipboard is
// emptied, unless something was copied meanwhile: the clipboard's sequence number, taken when the
// paste key went down, tells. No key is recorded, kept or passed on: the hook lets every key through
// unchanged.
#include <windows.h>

namespace {

// After the paste key is released: time for the application to take the text, then the tries
// while another program still holds the clipboard open.
const UINT kSettleMs = 300;
const UINT kRetryMs = 50;
const int kMaxRetries = 40;

const UINT kMsgQuit = WM_APP + 1;

HINSTANCE instance = nullptr;
HANDLE hookThread = nullptr;
DWORD hookThreadId = 0;
HHOOK keyboardHook = nullptr;
bool watchCtrlV = false;
bool watchShiftInsert = false;

// Only touched on the hook thread.
DWORD pasteKeyDown = 0;  // the virtual key of a paste in progress, 0 for none
DWORD pasteSequence = 0; // the clipboard's sequence number when that key went down
UINT_PTR emptyTimer = 0;
int retriesLeft = 0;

bool keyDown(int virtualKey) {
    return (::GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

bool isPaste(DWORD virtualKey) {
    const bool ctrl = keyDown(VK_CONTROL);
    const bool shift = keyDown(VK_SHIFT);
    const bool alt = keyDown(VK_MENU);
    // Ctrl+Shift+V pastes too (as plain text, in many programs); Ctrl+Alt+V is AltGr+V.
    if (watchCtrlV && virtualKey == 'V' && ctrl && !alt) return true;
    // Ctrl+Insert copies: only Shift alone makes Insert a paste.
    return watchShiftInsert && virtualKey == VK_INSERT && shift && !ctrl && !alt;
}

void CALLBACK onEmptyTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (::OpenClipboard(nullptr)) {
        // Held open, the clipboard cannot change between the test and the emptying. Anything
        // copied since the paste is not what was pasted: it stays.
        if (::GetClipboardSequenceNumber() == pasteSequence) ::EmptyClipboard();
        ::CloseClipboard();
    } else if (--retriesLeft > 0) {
        emptyTimer = ::SetTimer(nullptr, emptyTimer, kRetryMs, onEmptyTimer);
        return;
    }
    ::KillTimer(nullptr, emptyTimer);
    emptyTimer = 0;
}

LRESULT CALLBACK onKey(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const DWORD virtualKey = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data)->vkCode;
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        if (down && pasteKeyDown == 0 && isPaste(virtualKey)) {
            pasteKeyDown = virtualKey;
            pasteSequence = ::GetClipboardSequenceNumber();
        } else if (!down && pasteKeyDown != 0 && virtualKey == pasteKeyDown) {
            pasteKeyDown = 0;
            retriesLeft = kMaxRetries;
            if (emptyTimer) ::KillTimer(nullptr, emptyTimer);
            emptyTimer = ::SetTimer(nullptr, 0, kSettleMs, onEmptyTimer);
        }
    }
    return ::CallNextHookEx(keyboardHook, code, message, data);
}

DWORD WINAPI runHook(LPVOID started) {
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue exists from here on
    keyboardHook = ::SetWindowsHookExW(WH_KEYBOARD_LL, onKey, instance, 0);
    ::SetEvent(static_cast<HANDLE>(started));
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == kMsgQuit) break;
        ::DispatchMessageW(&message);
    }
    if (emptyTimer) ::KillTimer(nullptr, emptyTimer);
    if (keyboardHook) ::UnhookWindowsHookEx(keyboardHook);
    keyboardHook = nullptr;
    return 0;
}

} // namespace

// The window is the program's main window; nothing is ever sent to it.
extern "C" __declspec(dllexport) void __stdcall SetHook(HWND, DWORD flagCtrlV, DWORD flagShiftIns) {
    if (hookThread) return;
    watchCtrlV = flagCtrlV == 1;
    watchShiftInsert = flagShiftIns == 1;
    if (!watchCtrlV && !watchShiftInsert) return;
    HANDLE started = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!started) return;
    hookThread = ::CreateThread(nullptr, 0, runHook, started, 0, &hookThreadId);
    if (hookThread) ::WaitForSingleObject(started, INFINITE);
    ::CloseHandle(started);
}

extern "C" __declspec(dllexport) void __stdcall UnHook() {
    if (!hookThread) return;
    ::PostThreadMessageW(hookThreadId, kMsgQuit, 0, 0);
    // The thread runs this library's code: it must be gone before the library may be unloaded.
    ::WaitForSingleObject(hookThread, INFINITE);
    ::CloseHandle(hookThread);
    hookThread = nullptr;
    hookThreadId = 0;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        instance = module;
        ::DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
