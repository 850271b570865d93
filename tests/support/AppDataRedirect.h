// Points the current user's AppData shell folder elsewhere for as long as it lives, then puts the
// registry back as it was.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One registry value of the current user, saved when constructed and put back when destroyed.
class SavedValue {
  public:
    SavedValue(const std::wstring& keyPath, const wchar_t* name);
    ~SavedValue();
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

    HKEY key() const { return key_; }

  private:
    const wchar_t* name_;
    HKEY key_ = nullptr;
    bool existed_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> data_;
};

class AppDataRedirect {
  public:
    AppDataRedirect();

    // A folder that does not exist makes the shell folder unresolvable.
    void redirect(const std::wstring& folder);

  private:
    // The shell writes what it resolves into "Shell Folders", so that value is restored as well.
    SavedValue setting_;
    SavedValue resolved_;
};
