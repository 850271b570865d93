#include "tests/support/FileTree.h"

#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include <gtest/gtest.h>

void makeTestFolders(const std::wstring& path) {
    const int made = ::SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
    ASSERT_TRUE(made == ERROR_SUCCESS || made == ERROR_ALREADY_EXISTS) << narrow(path);
}

void makeTree(const std::wstring& root, const std::vector<std::wstring>& entries) {
    makeTestFolders(root);
    for (const std::wstring& entry : entries) {
        const std::wstring path = root + L"\\" + entry;
        if (entry.back() == L'\\')
            ::CreateDirectoryW(path.substr(0, path.size() - 1).c_str(), nullptr);
        else
            writeTestFile(path, "content of " + narrow(entry));
    }
}

std::vector<std::string> treeOf(const std::wstring& folder, const std::wstring& prefix) {
    std::vector<std::string> found;
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return found;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            found.push_back(narrow(prefix + name + L"\\"));
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                const std::vector<std::string> inner = treeOf(folder + L"\\" + name, prefix + name + L"\\");
                found.insert(found.end(), inner.begin(), inner.end());
            }
        } else {
            found.push_back(narrow(prefix + name));
        }
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    std::sort(found.begin(), found.end());
    return found;
}

void removeTestTree(const std::wstring& folder) {
    if (!pathExists(folder)) return;
    // SHFileOperation wants a list ended by two nulls.
    std::wstring from = folder + L'\0';
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ::SHFileOperationW(&operation);
}

void removeTestTreeAroundLinks(const std::wstring& folder) {
    // Under its "\\?\" form a folder "sub." is not taken for a link "sub" beside it.
    if (folder.size() > 2 && folder[1] == L':') return removeTestTreeAroundLinks(L"\\\\?\\" + folder);
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            removeTestTreeAroundLinks(path);
            ::RemoveDirectoryW(path.c_str());
        } else {
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(path.c_str());
        }
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}
