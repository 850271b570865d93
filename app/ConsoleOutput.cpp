#include "app/ConsoleOutput.h"

#include "engine/platform/ProcLookup.h"
#include "framework/Utf8.h"

namespace {

// A handle the parent gave us: a file, a pipe or a console. A program of the window subsystem
// has none unless its starter handed them over.
bool usable(HANDLE handle) {
    return handle && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The parent's console, when it has one (cmd.exe, a batch file); nothing under the Task Scheduler.
HANDLE parentConsole() {
    using AttachConsoleFn = BOOL(WINAPI*)(DWORD);
    const auto attach = lookupProc<AttachConsoleFn>(L"kernel32.dll", "AttachConsole");
    if (!attach || !attach(static_cast<DWORD>(-1))) return nullptr; // ATTACH_PARENT_PROCESS
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

} // namespace

ConsoleOutput::ConsoleOutput() {
    output_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
    error_ = ::GetStdHandle(STD_ERROR_HANDLE);
    if (usable(output_) && usable(error_)) return;
    const HANDLE console = parentConsole();
    if (!usable(output_)) output_ = console;
    if (!usable(error_)) error_ = console ? console : output_;
}

void ConsoleOutput::write(HANDLE handle, const std::string& utf8) {
    if (!handle || handle == INVALID_HANDLE_VALUE || utf8.empty()) return;
    // A console shows wide text as it is; a file or pipe takes the UTF-8 bytes.
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = widen(utf8);
        DWORD written = 0;
        ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    DWORD written = 0;
    ::WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}
