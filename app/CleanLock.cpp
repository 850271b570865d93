#include "app/CleanLock.h"

#include "app/Application.h"

#include <windows.h>

bool CleanLock::Acquire() {
    if (held()) return true;
    // The mutex is never waited on: its existence is the signal, so any thread may end it and a
    // process that dies releases it with its handles.
    KernelHandle mutex(::CreateMutexW(nullptr, FALSE, kCleanMutexName));
    if (!mutex.valid() || ::GetLastError() == ERROR_ALREADY_EXISTS) return false;
    handle_ = std::move(mutex);
    return true;
}
