// Functions that older Windows versions lack are looked up by name instead of linked.
#pragma once

#include <windows.h>

// Returns nullptr when the module or the function is missing; the module is loaded if needed.
template <class Fn> Fn lookupProc(const wchar_t* module, const char* name) {
    HMODULE handle = ::GetModuleHandleW(module);
    if (!handle) handle = ::LoadLibraryW(module);
    if (!handle) return nullptr;
    // Through void*: a direct cast between function pointer types trips -Wcast-function-type.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(handle, name)));
}
