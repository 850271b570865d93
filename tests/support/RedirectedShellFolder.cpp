#include "tests/support/RedirectedShellFolder.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kExplorer[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";

} // namespace

SavedValue::SavedValue(const std::wstring& keyPath, const std::wstring& name) : name_(name) {
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_),
              ERROR_SUCCESS);
    DWORD size = 0;
    existed_ = ::RegQueryValueExW(key_, name_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS;
    data_.resize(size);
    if (existed_) ::RegQueryValueExW(key_, name_.c_str(), nullptr, &type_, data_.data(), &size);
}

SavedValue::~SavedValue() {
    if (existed_)
        ::RegSetValueExW(key_, name_.c_str(), 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
    else
        ::RegDeleteValueW(key_, name_.c_str());
    ::RegCloseKey(key_);
}

RedirectedShellFolder::RedirectedShellFolder(const std::wstring& valueName)
    : valueName_(valueName), setting_(std::wstring(kExplorer) + L"User Shell Folders", valueName),
      resolved_(std::wstring(kExplorer) + L"Shell Folders", valueName) {}

RedirectedShellFolder::RedirectedShellFolder(const std::wstring& valueName, const std::wstring& folder)
    : RedirectedShellFolder(valueName) {
    redirect(folder);
}

void RedirectedShellFolder::redirect(const std::wstring& folder) {
    EXPECT_EQ(::RegSetValueExW(setting_.key(), valueName_.c_str(), 0, REG_EXPAND_SZ,
                               reinterpret_cast<const BYTE*>(folder.c_str()),
                               static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}
