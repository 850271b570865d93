/*
 * SavedValue reads one current-user registry value when built, and on destruction writes it back
 * or deletes it if it did not exist. AppDataRedirect saves both AppData values this way, but
 * redirect writes only the User Shell Folders one.
 */
#include "tests/support/AppDataRedirect.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kExplorer[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";

} // namespace

SavedValue::SavedValue(const std::wstring& keyPath, const wchar_t* name) : name_(name) {
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_),
              ERROR_SUCCESS);
    DWORD size = 0;
    // A null buffer asks only for the size; size stays 0 when the value is missing, leaving data_
    // empty.
    existed_ = ::RegQueryValueExW(key_, name_, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS;
    data_.resize(size);
    if (existed_) ::RegQueryValueExW(key_, name_, nullptr, &type_, data_.data(), &size);
}

SavedValue::~SavedValue() {
    if (existed_)
        ::RegSetValueExW(key_, name_, 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
    else
        ::RegDeleteValueW(key_, name_);
    ::RegCloseKey(key_);
}

AppDataRedirect::AppDataRedirect()
    : setting_(std::wstring(kExplorer) + L"User Shell Folders", L"AppData"),
      resolved_(std::wstring(kExplorer) + L"Shell Folders", L"AppData") {}

void AppDataRedirect::redirect(const std::wstring& folder) {
    // The byte count includes the terminating null character.
    ASSERT_EQ(::RegSetValueExW(setting_.key(), L"AppData", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                               static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}
