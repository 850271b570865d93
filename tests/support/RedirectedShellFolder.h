// Points one of the current user's shell folders ("AppData", "History", "Cache", ...) elsewhere
// for the life of the object. The shell writes what it resolves into "Shell Folders", so that
// value is saved and put back as well as the "User Shell Folders" setting.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One registry value of the current user, saved when constructed and put back as it was (or
// deleted, when it did not exist) when destroyed.
class SavedValue {
  public:
    SavedValue(const std::wstring& keyPath, const std::wstring& name);
    ~SavedValue();
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

    HKEY key() const { return key_; }

  private:
    std::wstring name_;
    HKEY key_ = nullptr;
    bool existed_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> data_;
};

class RedirectedShellFolder {
  public:
    explicit RedirectedShellFolder(const std::wstring& valueName);
    // Saves the values and redirects at once.
    RedirectedShellFolder(const std::wstring& valueName, const std::wstring& folder);

    // The folder must exist for the shell to resolve it.
    void redirect(const std::wstring& folder);

  private:
    std::wstring valueName_;
    SavedValue setting_;
    SavedValue resolved_;
};
