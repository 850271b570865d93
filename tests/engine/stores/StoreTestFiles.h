// Test-side file helpers for the store tests, on the Win32 calls directly (more in ScratchFolder.h).
#pragma once

#include <windows.h>

#include <string>

// Sets the last-write time far in the past, so that any later write shows without timing.
void ageTestFile(const std::wstring& path);
FILETIME lastWriteTime(const std::wstring& path);
// The names in a folder, "." and ".." left out, sorted.
std::wstring folderListing(const std::wstring& folder);

// A folder and file name outside ASCII and outside most ANSI code pages.
constexpr wchar_t kNonAsciiName[] = L"Pr\u00fcfung \u2713 \u0434\u0430\u043d\u043d\u044b\u0435";
