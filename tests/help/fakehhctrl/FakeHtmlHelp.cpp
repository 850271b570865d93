// A stand-in for the HTML Help library, put beside the program by the tests: it writes every call
// and the window-type record it is given to hhctrl-calls.txt in its own folder, and plays the
// help window with a plain child window of the caller, so that the page's handling of it shows.
#include <windows.h>

#include <htmlhelp.h>

#include <cstdio>
#include <string>

namespace {

HMODULE self = nullptr;
HH_WINTYPE type = {};
std::string typeName, contents, file, home;

void record(const std::string& line) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring log = path;
    log = log.substr(0, log.rfind(L'\\')) + L"\\hhctrl-calls.txt";
    if (FILE* out = _wfopen(log.c_str(), L"ab")) {
        std::fputs((line + "\n").c_str(), out);
        std::fclose(out);
    }
}

std::string text(const char* value) {
    return value ? value : "(null)";
}

std::string number(unsigned long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx", value);
    return buffer;
}

std::string describe(const HH_WINTYPE& t) {
    return "size=" + std::to_string(t.cbStruct) + " unicode=" + std::to_string(t.fUniCodeStrings) +
           " type=" + text(t.pszType) + " valid=" + number(t.fsValidMembers) +
           " properties=" + number(t.fsWinProperties) + " caption=" + text(t.pszCaption) +
           " styles=" + number(t.dwStyles) + " exstyles=" + number(t.dwExStyles) +
           " rect=" + std::to_string(t.rcWindowPos.left) + "," + std::to_string(t.rcWindowPos.top) + "," +
           std::to_string(t.rcWindowPos.right) + "," + std::to_string(t.rcWindowPos.bottom) +
           " show=" + std::to_string(t.nShowState) + " navwidth=" + std::to_string(t.iNavWidth) +
           " toc=" + text(t.pszToc) + " index=" + text(t.pszIndex) + " file=" + text(t.pszFile) +
           " home=" + text(t.pszHome) + " toolbar=" + number(t.fsToolBarFlags) +
           " notexpanded=" + std::to_string(t.fNotExpanded) + " navtype=" + std::to_string(t.curNavType) +
           " tabpos=" + std::to_string(t.tabpos);
}

} // namespace

extern "C" __declspec(dllexport) HWND WINAPI
    HtmlHelpA(HWND caller, LPCSTR name, UINT command, DWORD_PTR data) {
    record("call " + std::to_string(command) + " " + text(name));
    switch (command) {
    case HH_SET_WIN_TYPE: {
        const auto* given = reinterpret_cast<const HH_WINTYPE*>(data);
        record("record " + describe(*given));
        type = *given;
        typeName = text(given->pszType);
        type.pszType = typeName.c_str();
        return nullptr;
    }
    case HH_DISPLAY_TOC: {
        const RECT& r = type.rcWindowPos;
        type.hwndHelp =
            ::CreateWindowExW(type.dwExStyles, L"STATIC", L"help window", type.dwStyles | WS_VISIBLE, r.left,
                              r.top, r.right - r.left, r.bottom - r.top, caller, nullptr, nullptr, nullptr);
        return type.hwndHelp;
    }
    case HH_GET_WIN_TYPE:
        *reinterpret_cast<HH_WINTYPE**>(data) = &type;
        return type.hwndHelp;
    case HH_CLOSE_ALL:
        if (type.hwndHelp) ::DestroyWindow(type.hwndHelp);
        type.hwndHelp = nullptr;
        return nullptr;
    default:
        return nullptr;
    }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}
