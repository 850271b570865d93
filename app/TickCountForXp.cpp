// The threads library of the toolchain imports GetTickCount64, which Windows XP's kernel32 lacks,
// so the loader would refuse to start the program there. This import slot takes its place: it
// calls the real function where it exists and widens GetTickCount elsewhere.
#include <windows.h>

namespace {

ULONGLONG WINAPI tickCount64FromTickCount() {
    // The threads library only measures timed waits with it: short spans, across at most a wrap.
    static volatile LONG lastLow = 0;
    static volatile LONG wraps = 0;
    const DWORD now = ::GetTickCount();
    const DWORD last = static_cast<DWORD>(::InterlockedExchange(&lastLow, static_cast<LONG>(now)));
    if (now < last) ::InterlockedIncrement(&wraps);
    return (static_cast<ULONGLONG>(static_cast<DWORD>(wraps)) << 32) | now;
}

ULONGLONG WINAPI tickCount64() {
    using Function = ULONGLONG(WINAPI*)();
    static Function real = reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetTickCount64")));
    return real ? real() : tickCount64FromTickCount();
}

} // namespace

extern "C" ULONGLONG(WINAPI* tickCount64Import)() asm("__imp__GetTickCount64@0");
ULONGLONG(WINAPI* tickCount64Import)() = tickCount64;
