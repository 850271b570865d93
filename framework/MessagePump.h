// Waiting on the user-interface thread: messages keep flowing while it waits.
#pragma once

#include <windows.h>

// True when the handle was signalled within the time; dispatches messages meanwhile. A WM_QUIT
// that arrives is posted again once the wait is over.
bool waitPumpingMessages(HANDLE handle, DWORD timeoutMs = INFINITE);
