#include "engine/platform/Registry.h"

#include "engine/guard/FolderGuardRules.h"
#include "engine/platform/ProcLookup.h"
#include "framework/Utf8.h"

#include <cstring>

namespace {

// Names are at most 255 characters for keys and 16383 for values.
const DWORD kMaxKeyName = 256;
const DWORD kMaxValueName = 16384;

// Reads a value of any size; the buffer grows when the value changed between the two calls.
LSTATUS queryRaw(HKEY key, const std::string& name, DWORD& type, std::vector<BYTE>& data) {
    const std::wstring wideName = widen(name);
    for (;;) {
        DWORD size = 0;
        LSTATUS status = ::RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS) return status;
        data.resize(size);
        status = ::RegQueryValueExW(key, wideName.c_str(), nullptr, &type,
                                    data.empty() ? nullptr : data.data(), &size);
        if (status == ERROR_MORE_DATA) continue;
        if (status == ERROR_SUCCESS) data.resize(size);
        return status;
    }
}

// A string value's text without its terminating NUL (what follows an embedded NUL is kept).
std::string valueText(const std::vector<BYTE>& data) {
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) std::memcpy(&text[0], data.data(), text.size() * sizeof(wchar_t));
    if (!text.empty() && text.back() == L'\0') text.pop_back();
    return narrow(text);
}

} // namespace

LSTATUS openKey(HKEY root, const std::string& subKey, REGSAM access, RegKey& key) {
    return ::RegOpenKeyExW(root, widen(subKey).c_str(), 0, access, key.put());
}

LSTATUS createKey(HKEY root, const std::string& subKey, REGSAM access, RegKey& key) {
    return ::RegCreateKeyExW(root, widen(subKey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                             nullptr, key.put(), nullptr);
}

LSTATUS enumSubkeyName(HKEY key, DWORD index, std::string& name) {
    wchar_t buffer[kMaxKeyName];
    DWORD length = kMaxKeyName;
    const LSTATUS status = ::RegEnumKeyExW(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    name = status == ERROR_SUCCESS ? narrow(std::wstring(buffer, length)) : std::string();
    return status;
}

std::vector<std::string> subkeyNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    for (DWORD index = 0; enumSubkeyName(key, index, name) == ERROR_SUCCESS; ++index)
        names.push_back(name);
    return names;
}

LSTATUS subkeyCount(HKEY key, DWORD& count) {
    count = 0;
    return ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
}

LSTATUS enumValueName(HKEY key, DWORD index, std::string& name) {
    std::wstring buffer(kMaxValueName, L'\0');
    DWORD length = kMaxValueName;
    const LSTATUS status =
        ::RegEnumValueW(key, index, &buffer[0], &length, nullptr, nullptr, nullptr, nullptr);
    name = status == ERROR_SUCCESS ? narrow(buffer.substr(0, length)) : std::string();
    return status;
}

LSTATUS queryString(HKEY key, const std::string& name, std::string& value) {
    value.clear();
    DWORD type = 0;
    std::vector<BYTE> data;
    const LSTATUS status = queryRaw(key, name, type, data);
    if (status != ERROR_SUCCESS) return status;
    value = valueText(data);
    return status;
}

LSTATUS queryPath(HKEY key, const std::string& name, std::string& value) {
    value.clear();
    DWORD type = 0;
    std::vector<BYTE> data;
    const LSTATUS status = queryRaw(key, name, type, data);
    if (status != ERROR_SUCCESS) return status;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
    const std::string path = valueText(data);
    if (!isPlainPathText(path)) return ERROR_INVALID_DATA;
    value = path;
    return status;
}

LSTATUS queryDword(HKEY key, const std::string& name, DWORD& value) {
    value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        ::RegQueryValueExW(key, widen(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (status != ERROR_SUCCESS) return status;
    if (type != REG_DWORD || size != sizeof(value)) {
        value = 0;
        return ERROR_INVALID_DATA;
    }
    return status;
}

LSTATUS queryBinary(HKEY key, const std::string& name, std::vector<BYTE>& value) {
    DWORD type = 0;
    value.clear();
    return queryRaw(key, name, type, value);
}

LSTATUS setString(HKEY key, const std::string& name, const std::string& value, DWORD type) {
    const std::wstring text = widen(value);
    return ::RegSetValueExW(key, widen(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

LSTATUS setDword(HKEY key, const std::string& name, DWORD value) {
    return ::RegSetValueExW(key, widen(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof(value));
}

LSTATUS deleteKey(HKEY root, const std::string& subKey, REGSAM view) {
    const std::wstring wide = widen(subKey);
    if (view == 0) return ::RegDeleteKeyW(root, wide.c_str());
    using DeleteKeyEx = LSTATUS(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);
    static const auto deleteKeyEx = lookupProc<DeleteKeyEx>(L"advapi32.dll", "RegDeleteKeyExW");
    if (!deleteKeyEx) return ERROR_PROC_NOT_FOUND;
    return deleteKeyEx(root, wide.c_str(), view, 0);
}

LSTATUS deleteValue(HKEY key, const std::string& name) {
    return ::RegDeleteValueW(key, widen(name).c_str());
}

LSTATUS getKeySecurity(HKEY key, SECURITY_INFORMATION which, std::vector<BYTE>& descriptor) {
    DWORD size = 0;
    descriptor.clear();
    LSTATUS status = ::RegGetKeySecurity(key, which, nullptr, &size);
    if (status != ERROR_INSUFFICIENT_BUFFER) return status == ERROR_SUCCESS ? ERROR_INVALID_DATA : status;
    descriptor.resize(size);
    status = ::RegGetKeySecurity(key, which, descriptor.data(), &size);
    if (status != ERROR_SUCCESS) descriptor.clear();
    return status;
}

LSTATUS setKeySecurity(HKEY key, SECURITY_INFORMATION which, PSECURITY_DESCRIPTOR descriptor) {
    return ::RegSetKeySecurity(key, which, descriptor);
}

namespace {

const wchar_t kLinkValueName[] = L"SymbolicLinkValue";

LSTATUS openLink(HKEY root, const std::string& subKey, REGSAM access, RegKey& key) {
    return ::RegOpenKeyExW(root, widen(subKey).c_str(), REG_OPTION_OPEN_LINK, access, key.put());
}

} // namespace

bool isKeyLink(HKEY root, const std::string& subKey, REGSAM view) {
    RegKey key;
    if (openLink(root, subKey, KEY_QUERY_VALUE | view, key) != ERROR_SUCCESS) return false;
    DWORD type = REG_NONE;
    const LSTATUS status = ::RegQueryValueExW(key.get(), kLinkValueName, nullptr, &type, nullptr, nullptr);
    return status == ERROR_SUCCESS && type == REG_LINK;
}

LSTATUS deleteKeyLink(HKEY root, const std::string& subKey, REGSAM view) {
    // RegDeleteKey would open the link by name, that is its target: the link's own handle is
    // deleted instead (NtDeleteKey, in every ntdll since Windows 2000).
    using NtDeleteKeyFn = LONG(NTAPI*)(HANDLE);
    static const auto ntDeleteKey = lookupProc<NtDeleteKeyFn>(L"ntdll.dll", "NtDeleteKey");
    if (!ntDeleteKey) return ERROR_PROC_NOT_FOUND;
    RegKey key;
    const LSTATUS opened = openLink(root, subKey, DELETE | view, key);
    if (opened != ERROR_SUCCESS) return opened;
    return ntDeleteKey(key.get()) >= 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}
