#include "engine/platform/ProcLookup.h"
#include "engine/platform/Security.h"
#include "engine/platform/Shell.h"
#include "engine/platform/Version.h"
#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"

#include <sddl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The number of entries in the shell's recent-documents list; a missing list counts as empty.
DWORD recentListSize() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER,
                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs", 0, KEY_READ,
                        &key) != ERROR_SUCCESS)
        return 0;
    DWORD values = 0, subkeys = 0;
    ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                       nullptr, nullptr);
    ::RegCloseKey(key);
    return values + subkeys;
}

} // namespace

TEST(Version, MatchesTheKernelsOwnReport) {
    // RtlGetVersion is not subject to the compatibility shims of GetVersionEx, but Wine reports
    // the same version through both.
    using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto rtlGetVersion = lookupProc<RtlGetVersion>(L"ntdll.dll", "RtlGetVersion");
    ASSERT_NE(rtlGetVersion, nullptr);
    OSVERSIONINFOW expected = {};
    expected.dwOSVersionInfoSize = sizeof(expected);
    ASSERT_EQ(rtlGetVersion(&expected), 0);

    const WindowsVersion version = windowsVersion();
    EXPECT_EQ(version.major, expected.dwMajorVersion);
    EXPECT_EQ(version.minor, expected.dwMinorVersion);
    EXPECT_EQ(version.build, expected.dwBuildNumber);
    EXPECT_EQ(version.platform, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_GE(version.major, 5u);
}

TEST(Version, Wow64OnlyForThe32BitBuild) {
#ifdef _WIN64
    EXPECT_FALSE(isWow64());
#else
    // The test prefix is a 64-bit one.
    EXPECT_TRUE(isWow64());
#endif
}

TEST(Security, CurrentUserSidAndItsText) {
    const std::vector<BYTE> sid = currentUserSid();
    ASSERT_FALSE(sid.empty());
    ASSERT_TRUE(::IsValidSid(const_cast<BYTE*>(sid.data())));
    EXPECT_EQ(::GetLengthSid(const_cast<BYTE*>(sid.data())), sid.size());

    const std::string text = sidToString(sid.data());
    EXPECT_EQ(text.rfind("S-1-5-", 0), 0u) << text;
    wchar_t* expected = nullptr;
    ASSERT_TRUE(::ConvertSidToStringSidW(const_cast<BYTE*>(sid.data()), &expected));
    EXPECT_EQ(text, narrow(expected));
    ::LocalFree(expected);

    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID system = nullptr;
    ASSERT_TRUE(::AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &system));
    EXPECT_EQ(sidToString(system), "S-1-5-18");
    ::FreeSid(system);
    EXPECT_EQ(sidToString(nullptr), "");
}

// Wine clears only the list in the registry and leaves the shortcuts in the Recent folder, so the
// list is what is checked.
TEST(Shell, ClearRecentDocumentsEmptiesTheRecentList) {
    ScratchFolder folder;
    const std::wstring document = folder.wide() + L"\\report.txt";
    writeTestFile(document, "x");
    ::SHAddToRecentDocs(SHARD_PATHW, document.c_str());
    ASSERT_GT(recentListSize(), 0u);

    clearRecentDocuments();
    EXPECT_EQ(recentListSize(), 0u);
    EXPECT_TRUE(pathExists(document)) << "only the list goes, not the document";
}

// Wine keeps the Recycle Bin in the Unix home's trash: only run where the scripts pointed the
// home at a throwaway folder under build/. Wine hides HOME from Windows programs but gives
// WINEHOMEDIR, the home as an NT path.
TEST(Shell, EmptyRecycleBinRemovesDeletedFiles) {
    const char* home = std::getenv("WINEHOMEDIR");
    if (!home || std::strncmp(home, "\\??\\", 4) != 0 || !std::strstr(home, "\\build\\"))
        GTEST_SKIP() << "the home is not a throwaway folder";
    const std::wstring trashRoot = widen(std::string(home + 4)) + L"\\.local\\share\\Trash";
    const std::wstring trash = trashRoot + L"\\files\\";
    // Wine deletes for good when the home has no trash folders yet.
    ::SHCreateDirectoryExW(nullptr, (trashRoot + L"\\files").c_str(), nullptr);
    ::SHCreateDirectoryExW(nullptr, (trashRoot + L"\\info").c_str(), nullptr);

    ScratchFolder folder;
    const std::wstring name = L"qv-recycled-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    const std::wstring path = folder.wide() + L"\\" + name;
    writeTestFile(path, "x");
    std::wstring from = path + L'\0';
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ASSERT_EQ(::SHFileOperationW(&operation), 0);
    ASSERT_FALSE(pathExists(path));
    ASSERT_TRUE(pathExists(trash + name)) << "went to the Recycle Bin";

    EXPECT_TRUE(SUCCEEDED(emptyRecycleBin()));
    EXPECT_FALSE(pathExists(trash + name));
}
