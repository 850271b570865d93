/*
 * Saves both registry values of one shell folder with two SavedRegistryValue members, under the
 * Explorer key of the current user, and writes the new folder into the "User Shell Folders" value;
 * the "Shell Folders" value is only saved here and put back on destruction.
 */
#include "tests/support/RedirectedShellFolder.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kExplorer[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";

} // namespace

RedirectedShellFolder::RedirectedShellFolder(const std::wstring& valueName)
    : valueName_(valueName), setting_(std::wstring(kExplorer) + L"User Shell Folders", valueName),
      resolved_(std::wstring(kExplorer) + L"Shell Folders", valueName) {}

// Delegating first means both values are read and saved before redirect changes anything.
RedirectedShellFolder::RedirectedShellFolder(const std::wstring& valueName, const std::wstring& folder)
    : RedirectedShellFolder(valueName) {
    redirect(folder);
}

void RedirectedShellFolder::redirect(const std::wstring& folder) {
    // The size counts the terminating null: a folder of 10 characters gives (10 + 1) * 2 = 22
    // bytes. A failed write is recorded as a test failure without stopping the test.
    EXPECT_EQ(::RegSetValueExW(setting_.key(), valueName_.c_str(), 0, REG_EXPAND_SZ,
                               reinterpret_cast<const BYTE*>(folder.c_str()),
                               static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}
