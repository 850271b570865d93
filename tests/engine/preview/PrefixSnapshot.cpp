#include "tests/engine/preview/PrefixSnapshot.h"

#include "framework/Utf8.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdint>

namespace {

std::string specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return narrow(path);
}

std::string timeText(const FILETIME& time) {
    return std::to_string((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

// FNV-1a over the whole content: enough to see a changed byte.
std::string digestOf(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "unreadable";
    std::uint64_t hash = 1469598103934665603ull;
    unsigned char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        for (DWORD i = 0; i < got; ++i)
            hash = (hash ^ buffer[i]) * 1099511628211ull;
    ::CloseHandle(file);
    return std::to_string(hash);
}

void addFiles(const std::wstring& folder, PrefixSnapshot& snapshot) {
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            snapshot.files[narrow(path) + "\\"] = "folder";
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) addFiles(path, snapshot);
            continue;
        }
        snapshot.files[narrow(path)] = std::to_string(data.nFileSizeLow) + " bytes, written " +
                                       timeText(data.ftLastWriteTime) + ", digest " + digestOf(path);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

void addKeys(HKEY key, const std::string& path, PrefixSnapshot& snapshot) {
    FILETIME written = {};
    ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &written);
    std::string description = "written " + timeText(written);
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        DWORD nameLength = 16384, type = 0, size = 0;
        BYTE data[4096];
        size = sizeof data;
        const LONG result = ::RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &size);
        if (result == ERROR_NO_MORE_ITEMS) break;
        description +=
            "; " + narrow(std::wstring(name, nameLength)) + "=" + std::to_string(type) + ":" +
            (result == ERROR_SUCCESS ? std::string(reinterpret_cast<char*>(data), size) : "(large)");
    }
    snapshot.keys[path] = description;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (::RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        HKEY child = nullptr;
        if (::RegOpenKeyExW(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
        addKeys(child, path + "\\" + narrow(name), snapshot);
        ::RegCloseKey(child);
    }
}

} // namespace

PrefixSnapshot PrefixSnapshot::take() {
    PrefixSnapshot snapshot;
    for (int csidl : {CSIDL_APPDATA, CSIDL_LOCAL_APPDATA})
        addFiles(widen(specialFolder(csidl)), snapshot);
    HKEY software = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &software) == ERROR_SUCCESS) {
        addKeys(software, "HKCU\\Software", snapshot);
        ::RegCloseKey(software);
    }
    return snapshot;
}

std::vector<std::string> differences(const PrefixSnapshot& before, const PrefixSnapshot& after) {
    std::vector<std::string> lines;
    auto compare = [&lines](const std::map<std::string, std::string>& a,
                            const std::map<std::string, std::string>& b) {
        for (const auto& entry : a) {
            const auto found = b.find(entry.first);
            if (found == b.end())
                lines.push_back("gone: " + entry.first);
            else if (found->second != entry.second)
                lines.push_back("changed: " + entry.first + " (" + entry.second + " -> " + found->second +
                                ")");
        }
        for (const auto& entry : b)
            if (!a.count(entry.first)) lines.push_back("new: " + entry.first);
    };
    compare(before.files, after.files);
    compare(before.keys, after.keys);
    return lines;
}
