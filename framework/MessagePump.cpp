#include "framework/MessagePump.h"

bool waitPumpingMessages(HANDLE handle, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    bool quit = false;
    WPARAM quitCode = 0;
    bool signalled = false;
    for (;;) {
        DWORD left = INFINITE;
        if (timeoutMs != INFINITE) {
            const DWORD elapsed = ::GetTickCount() - start;
            left = elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
        }
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0) {
            signalled = true;
            break;
        }
        if (woken != WAIT_OBJECT_0 + 1) break;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    if (quit) ::PostQuitMessage(static_cast<int>(quitCode));
    return signalled;
}

void sleepAnsweringPaints(DWORD ms) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= ms) return;
        // Sent messages are handled inside the wait and the peek; paints are taken out of the queue.
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_PAINT | QS_SENDMESSAGE);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE))
            ::DispatchMessageW(&message);
    }
}
