/*
 * Opens one key under HKEY_CURRENT_USER, copies a value's type and bytes in the constructor, and
 * in the destructor writes them back or deletes the value.
 */
#include "tests/support/SavedRegistryValue.h"

#include <gtest/gtest.h>

SavedRegistryValue::SavedRegistryValue(const std::wstring& keyPath, const std::wstring& name) : name_(name) {
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_),
              ERROR_SUCCESS);
    DWORD size = 0;
    // The first query has no buffer and only learns whether the value exists and how many bytes it
    // holds; the second fills a buffer of that size.
    existed_ = ::RegQueryValueExW(key_, name_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS;
    data_.resize(size);
    if (existed_) ::RegQueryValueExW(key_, name_.c_str(), nullptr, &type_, data_.data(), &size);
}

SavedRegistryValue::~SavedRegistryValue() {
    // The key stays open for the object's whole life, so restoring needs no second open.
    if (existed_)
        ::RegSetValueExW(key_, name_.c_str(), 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
    else
        ::RegDeleteValueW(key_, name_.c_str());
    ::RegCloseKey(key_);
}
