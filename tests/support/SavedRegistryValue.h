// One registry value of the current user, saved when constructed and put back as it was (or
// deleted again, when it did not exist) when destroyed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class SavedRegistryValue {
  public:
    SavedRegistryValue(const std::wstring& keyPath, const std::wstring& name);
    ~SavedRegistryValue();
    SavedRegistryValue(const SavedRegistryValue&) = delete;
    SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;

    HKEY key() const { return key_; }

  private:
    std::wstring name_;
    HKEY key_ = nullptr;
    bool existed_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> data_;
};
