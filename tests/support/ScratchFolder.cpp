/*
 * Creates a uniquely named folder in the temporary folder and removes it with removeTestTree on
 * destruction. The file helpers write, test for and read files through Win32 calls alone.
 */
#include "tests/support/ScratchFolder.h"

#include "tests/support/FileTree.h"

#include "framework/Utf8.h"

#include <shellapi.h>

#include <gtest/gtest.h>

ScratchFolder::ScratchFolder() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    wchar_t name[MAX_PATH] = {};
    ::GetTempFileNameW(temp, L"qvp", 0, name); // creates a file of that name: reuse the name as a folder
    ::DeleteFileW(name);
    path_ = name;
    // A folder that cannot be created is recorded as a failure with its path, but the object still
    // keeps that name.
    EXPECT_TRUE(::CreateDirectoryW(path_.c_str(), nullptr)) << utf8();
}

ScratchFolder::~ScratchFolder() {
    removeTestTree(path_);
}

std::string ScratchFolder::utf8() const {
    return narrow(path_);
}

void writeTestFile(const std::wstring& path, const std::string& content) {
    const std::size_t slash = path.rfind(L'\\');
    // Only the part before the last backslash is made as folders; a path with no backslash gets no
    // folders made.
    if (slash != std::wstring::npos) makeTestFolders(path.substr(0, slash));
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // ASSERT returns from this void function, so a file that cannot be opened ends the helper
    // before anything is written.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << narrow(path);
    DWORD written = 0;
    ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    ::CloseHandle(file);
    // A short write is reported only after the handle has been closed, so the file is not left
    // open.
    ASSERT_EQ(written, content.size());
}

bool pathExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string readTestFile(const std::wstring& path) {
    std::string content;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return content;
    char buffer[4096];
    DWORD got = 0;
    // Reads in 4096-byte chunks until ReadFile fails or returns zero bytes at the end of the file;
    // a read that fails partway keeps what came before.
    while (::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        content.append(buffer, got);
    ::CloseHandle(file);
    return content;
}
