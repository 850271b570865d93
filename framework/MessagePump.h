// Waiting on the user-interface thread: messages keep flowing while it waits.
#pragma once

#include <windows.h>

// True when the handle was signalled within the time; dispatches messages meanwhile. A WM_QUIT
// that arrives is posted again once the wait is over.
bool waitPumpingMessages(HANDLE handle, DWORD timeoutMs = INFINITE);

// Sleeps, answering meanwhile the messages other threads send and the paints of the thread's
// windows (so that no window looks hung); input and posted messages wait in the queue, so that no
// command runs inside the caller's work. On a thread without windows it is a plain sleep.
void sleepAnsweringPaints(DWORD ms);
