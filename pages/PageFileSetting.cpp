/*
 * Writes the machine-wide ClearPageFileAtShutdown value under the memory-management key and builds
 * the sentence shown when that write fails. The failure text embeds the system's description of
 * the error code.
 */
#include "pages/PageFileSetting.h"

#include "engine/platform/Registry.h"

namespace {

const char kMemoryManagement[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

// Trims trailing newlines, spaces and periods so the text fits inside a sentence. For example,
// "Access is denied.\r\n" for 5 becomes "Access is denied (error 5)"; with no system text the
// result is just "error 5".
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
    return message.empty() ? "error " + std::to_string(error)
                           : message + " (error " + std::to_string(error) + ")";
}

} // namespace

// The key is opened or created with write access under HKEY_LOCAL_MACHINE. Any failing status is
// returned as is, for pageFileSettingFailure to describe.
LSTATUS writeClearPageFileAtShutdown(bool on) {
    RegKey key;
    const LSTATUS status = createKey(HKEY_LOCAL_MACHINE, kMemoryManagement, KEY_READ | KEY_WRITE, key);
    if (status != ERROR_SUCCESS) return status;
    return setDword(key.get(), "ClearPageFileAtShutdown", on ? 1 : 0);
}

std::string pageFileSettingFailure(LSTATUS error) {
    return "The setting 'Clear Page File (swap file) at PC shutdown' could not be written to the registry: " +
           systemMessage(error) +
           ".\nWindows keeps its previous setting. Run the program as an administrator to change it.";
}
