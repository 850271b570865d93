#include "framework/Utf8.h"

#include <windows.h>

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    const int count = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(count, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], count);
    return wide;
}

std::string narrow(const wchar_t* wide) {
    return wide ? narrow(std::wstring(wide)) : std::string();
}

std::string narrow(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int count = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                            nullptr, nullptr);
    std::string utf8(count, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], count, nullptr,
                          nullptr);
    return utf8;
}
