// Points one of the current user's shell folders ("AppData", "History", "Cache", ...) elsewhere
// for the life of the object. The shell writes what it resolves into "Shell Folders", so that
// value is saved and put back as well as the "User Shell Folders" setting.
#pragma once

#include "tests/support/SavedRegistryValue.h"

#include <windows.h>

#include <string>
#include <vector>

class RedirectedShellFolder {
  public:
    explicit RedirectedShellFolder(const std::wstring& valueName);
    // Saves the values and redirects at once.
    RedirectedShellFolder(const std::wstring& valueName, const std::wstring& folder);

    // The folder must exist for the shell to resolve it.
    void redirect(const std::wstring& folder);

  private:
    std::wstring valueName_;
    SavedRegistryValue setting_;
    SavedRegistryValue resolved_;
};
