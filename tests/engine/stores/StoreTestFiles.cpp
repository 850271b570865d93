/*
 * Gives the store tests three checks built on Win32 calls: pushing a file's last-write time into
 * the past, reading that time back, and listing a folder as one string. A test ages a file, runs a
 * scrub or edit, then compares the two times to show the file was never written.
 */
#include "tests/engine/stores/StoreTestFiles.h"

#include "framework/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

void ageTestFile(const std::wstring& path) {
    // Asks only for attribute-write access and shares reading and writing, since only the times
    // are set.
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << narrow(path);
    SYSTEMTIME old = {};
    old.wYear = 2001;
    old.wMonth = 2;
    old.wDay = 3;
    FILETIME time = {};
    ::SystemTimeToFileTime(&old, &time);
    // The null creation and access pointers leave those two times as they are; only the last-write
    // time moves.
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &time));
    ::CloseHandle(file);
}

FILETIME lastWriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    EXPECT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) << narrow(path);
    return data.ftLastWriteTime;
}

std::wstring folderListing(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    // A folder that is missing or cannot be searched gives an empty listing rather than failing.
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    // Sorting makes the result independent of the order the file system enumerates in; each name
    // ends with "|", so one file "a" gives "a|" and an empty folder gives "".
    std::sort(names.begin(), names.end());
    std::wstring listing;
    for (const std::wstring& name : names)
        listing += name + L"|";
    return listing;
}
