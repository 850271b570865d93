#include "pages/PageFileSetting.h"

namespace {

const wchar_t kMemoryManagement[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

std::string systemMessage(LSTATUS error) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length && text ? std::string(text, length) : std::string();
    if (text) ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                                message.back() == '.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(error) : message + " (error " + std::to_string(error) + ")";
}

} // namespace

LSTATUS writeClearPageFileAtShutdown(bool on) {
    HKEY key = nullptr;
    LSTATUS status = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, KEY_READ | KEY_WRITE, &key);
    if (status != ERROR_SUCCESS)
        status = ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    const DWORD value = on ? 1 : 0;
    status = ::RegSetValueExW(key, L"ClearPageFileAtShutdown", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof value);
    ::RegCloseKey(key);
    return status;
}

std::string pageFileSettingFailure(LSTATUS error) {
    return "The setting 'Clear Page File (swap file) at PC shutdown' could not be written to the registry: " +
           systemMessage(error) +
           ".\nWindows keeps its previous setting. Run the program as an administrator to change it.";
}
