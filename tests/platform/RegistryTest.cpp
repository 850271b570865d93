/*
 * Tests the Registry helpers that open, create, enumerate and delete keys, read and write string,
 * DWORD, binary and path values, and get and set key security. The tests use a scratch key under
 * the current user and, in both the 32- and 64-bit views, under the local machine. The
 * RegistryTree fixture deletes the whole test tree before and after each test, so leftovers from a
 * failed run cannot leak into the next. Its helpers build keys and raw values with plain Win32
 * calls, so malformed values the wrappers would not write, such as unterminated or NUL-bearing
 * strings, can still be stored. Results are compared as Windows error codes.
 */
#include "engine/platform/ProcLookup.h"
#include "engine/platform/Registry.h"
#include "engine/platform/Security.h"
#include "framework/Utf8.h"

#include <shlwapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The path is relative to whichever root is passed with it; the tests use it under both
// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
const char* const kTestKey = "Software\\QvPlatformTest";

// Builds the fixture with the plain Win32 calls and removes the whole tree, in both views.
class RegistryTree : public ::testing::Test {
  protected:
    void SetUp() override { removeAll(); }
    void TearDown() override { removeAll(); }

    // SHDeleteKeyW removes the user tree with its subkeys. The machine keys are deleted one by
    // one, children before parent, in each view, because a key with subkeys cannot be deleted that
    // way.
    static void removeAll() {
        ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QvPlatformTest");
        // RegDeleteKeyExW is not in the headers for the Windows XP target.
        using DeleteKeyEx = LSTATUS(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);
        const auto deleteKeyEx = lookupProc<DeleteKeyEx>(L"advapi32.dll", "RegDeleteKeyExW");
        ASSERT_NE(deleteKeyEx, nullptr);
        // Return codes are ignored, since in any given run most of these keys are absent.
        for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY})
            for (const wchar_t* key : {L"Software\\QvPlatformTest\\Only32",
                                       L"Software\\QvPlatformTest\\Only64", L"Software\\QvPlatformTest"})
                deleteKeyEx(HKEY_LOCAL_MACHINE, key, view, 0);
    }

    // A view of 0 adds no redirection flag to KEY_WRITE; a failed create stops the calling test
    // through the assertion.
    static void makeKey(HKEY root, const std::string& path, REGSAM view = 0) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(root, widen(path).c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr, &key,
                                    nullptr),
                  ERROR_SUCCESS)
            << path;
        ::RegCloseKey(key);
    }

    // Any open failure, not only absence, counts as not existing.
    static bool keyExists(HKEY root, const std::string& path, REGSAM view = 0) {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }

    // Stores the bytes exactly as given, so a string without a terminator or with an embedded NUL
    // can be written.
    static void setRaw(HKEY key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
};

// Tests do not rely on enumeration order, so names are sorted before comparing.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(RegistryTree, CreateEnumerateAndDeleteBottomUp) {
    const std::string greek = "\xce\x91\xce\xbb\xcf\x86\xce\xb1"; // Αλφα
    makeKey(HKEY_CURRENT_USER, std::string(kTestKey) + "\\" + greek + "\\Child\\Grandchild");
    makeKey(HKEY_CURRENT_USER, std::string(kTestKey) + "\\Beta");

    RegKey key;
    ASSERT_EQ(openKey(HKEY_CURRENT_USER, kTestKey, KEY_READ, key), ERROR_SUCCESS);
    // subkeyNames lists only direct children, so Child and Grandchild below the first key do not
    // appear.
    EXPECT_EQ(sorted(subkeyNames(key.get())), sorted({greek, "Beta"}));
    DWORD count = 0;
    EXPECT_EQ(subkeyCount(key.get(), count), ERROR_SUCCESS);
    EXPECT_EQ(count, 2u);
    std::string name = "stale";
    // Index 2 is past the last of two subkeys: the call reports ERROR_NO_MORE_ITEMS and clears the
    // stale name.
    EXPECT_EQ(enumSubkeyName(key.get(), 2, name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(name, "");
    // The key is closed before the deletes that follow.
    key.reset();

    // A key with sub-keys cannot be deleted: trees go bottom-up.
    const std::string alpha = std::string(kTestKey) + "\\" + greek;
    EXPECT_NE(deleteKey(HKEY_CURRENT_USER, alpha), ERROR_SUCCESS);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, alpha));
    EXPECT_EQ(deleteKey(HKEY_CURRENT_USER, alpha + "\\Child\\Grandchild"), ERROR_SUCCESS);
    EXPECT_EQ(deleteKey(HKEY_CURRENT_USER, alpha + "\\Child"), ERROR_SUCCESS);
    EXPECT_EQ(deleteKey(HKEY_CURRENT_USER, alpha), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, alpha));
    // Deleting a key that is already gone reports ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(deleteKey(HKEY_CURRENT_USER, alpha), ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(openKey(HKEY_CURRENT_USER, kTestKey, KEY_READ, key), ERROR_SUCCESS);
    EXPECT_EQ(subkeyNames(key.get()), std::vector<std::string>{"Beta"});
    // The failed open leaves the RegKey invalid, even though it held an open key just before.
    EXPECT_EQ(openKey(HKEY_CURRENT_USER, alpha, KEY_READ, key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.valid());
}

TEST_F(RegistryTree, ValuesOfEachKind) {
    makeKey(HKEY_CURRENT_USER, kTestKey);
    RegKey key;
    ASSERT_EQ(openKey(HKEY_CURRENT_USER, kTestKey, KEY_READ | KEY_WRITE, key), ERROR_SUCCESS);

    // The literal is split in two because a hex escape takes every hex digit after it, so "\x9fe"
    // would be read as a single escape.
    const std::string text = "C:\\Gr\xc3\xbc\xc3\x9f"
                             "e \xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1";
    ASSERT_EQ(setString(key.get(), "Install Directory", text), ERROR_SUCCESS);
    ASSERT_EQ(setString(key.get(), "Expand", "%TEMP%\\x", REG_EXPAND_SZ), ERROR_SUCCESS);
    // 0xDEADBEEF sets the top bit, so the full 32 bits must survive as unsigned.
    ASSERT_EQ(setDword(key.get(), "Number", 0xDEADBEEF), ERROR_SUCCESS);
    const BYTE blob[] = {0, 1, 2, 0xFF, 0};
    setRaw(key.get(), L"Blob", REG_BINARY, blob, sizeof(blob));
    // Written without a terminator: the last character must survive.
    setRaw(key.get(), L"Unterminated", REG_SZ, L"abcd", 4 * sizeof(wchar_t));
    // Empty stores only a terminator, two bytes.
    setRaw(key.get(), L"Empty", REG_SZ, L"", sizeof(wchar_t));
    // A 20000-character value checks that long strings come back whole.
    const std::string longText(20000, 'L');
    ASSERT_EQ(setString(key.get(), "Long", longText), ERROR_SUCCESS);

    std::string value;
    EXPECT_EQ(queryString(key.get(), "Install Directory", value), ERROR_SUCCESS);
    EXPECT_EQ(value, text);
    EXPECT_EQ(queryString(key.get(), "Expand", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "%TEMP%\\x") << "read as stored, not expanded";
    EXPECT_EQ(queryString(key.get(), "Unterminated", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "abcd");
    EXPECT_EQ(queryString(key.get(), "Empty", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "");
    EXPECT_EQ(queryString(key.get(), "Long", value), ERROR_SUCCESS);
    EXPECT_EQ(value, longText);
    EXPECT_EQ(queryString(key.get(), "Absent", value), ERROR_FILE_NOT_FOUND);

    DWORD number = 0;
    EXPECT_EQ(queryDword(key.get(), "Number", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 0xDEADBEEFu);
    // Reading a string value as a DWORD fails and sets number to 0, rather than leaving 0xDEADBEEF
    // from the previous read.
    EXPECT_NE(queryDword(key.get(), "Install Directory", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 0u);

    std::vector<BYTE> bytes;
    EXPECT_EQ(queryBinary(key.get(), "Blob", bytes), ERROR_SUCCESS);
    EXPECT_EQ(bytes, std::vector<BYTE>(blob, blob + sizeof(blob)));

    std::vector<std::string> names;
    std::string name;
    // Enumeration stops at the first code other than success, so indexes are expected to run
    // densely from 0.
    for (DWORD i = 0; enumValueName(key.get(), i, name) == ERROR_SUCCESS; ++i)
        names.push_back(name);
    EXPECT_EQ(sorted(names),
              sorted({"Install Directory", "Expand", "Number", "Blob", "Unterminated", "Empty", "Long"}));

    EXPECT_EQ(deleteValue(key.get(), "Number"), ERROR_SUCCESS);
    EXPECT_EQ(queryDword(key.get(), "Number", number), ERROR_FILE_NOT_FOUND);
    // Deleting an already deleted value reports ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(deleteValue(key.get(), "Number"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTree, APathValueIsPlainTextOrNothing) {
    makeKey(HKEY_CURRENT_USER, kTestKey);
    RegKey key;
    ASSERT_EQ(openKey(HKEY_CURRENT_USER, kTestKey, KEY_READ | KEY_WRITE, key), ERROR_SUCCESS);
    // Windows reads "C:\Docs\thesis.docx" where the whole value names a folder below it.
    const wchar_t withNul[] = L"C:\\Docs\\thesis.docx\0x";
    // sizeof counts all 22 wide characters: 19 of text, the embedded NUL, the x and the final
    // terminator, 44 bytes in all.
    setRaw(key.get(), L"WithNul", REG_SZ, withNul, sizeof withNul);
    // Seven wide characters and no terminator.
    setRaw(key.get(), L"Unterminated", REG_SZ, L"C:\\Apps", 7 * sizeof(wchar_t));
    ASSERT_EQ(setString(key.get(), "Expand", "%ProgramFiles%\\Opera", REG_EXPAND_SZ), ERROR_SUCCESS);
    ASSERT_EQ(setString(key.get(), "Device", "\\\\.\\C:\\Docs"), ERROR_SUCCESS);
    ASSERT_EQ(setString(key.get(), "Tab", "C:\\Docs\tx"), ERROR_SUCCESS);
    ASSERT_EQ(setDword(key.get(), "Number", 7), ERROR_SUCCESS);

    std::string value = "stale";
    EXPECT_EQ(queryPath(key.get(), "WithNul", value), ERROR_INVALID_DATA);
    EXPECT_EQ(value, "");
    EXPECT_EQ(queryPath(key.get(), "Device", value), ERROR_INVALID_DATA);
    EXPECT_EQ(queryPath(key.get(), "Tab", value), ERROR_INVALID_DATA);
    EXPECT_EQ(queryPath(key.get(), "Number", value), ERROR_INVALID_DATA);
    EXPECT_EQ(queryPath(key.get(), "Unterminated", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "C:\\Apps");
    EXPECT_EQ(queryPath(key.get(), "Expand", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "%ProgramFiles%\\Opera");
}

TEST_F(RegistryTree, ThirtyTwoAndSixtyFourBitViewsAreSeparate) {
    const std::string only32 = std::string(kTestKey) + "\\Only32";
    const std::string only64 = std::string(kTestKey) + "\\Only64";
    RegKey key;
    // The two keys are created in different views under HKEY_LOCAL_MACHINE, reusing one RegKey for
    // both.
    ASSERT_EQ(createKey(HKEY_LOCAL_MACHINE, only32, KEY_WRITE | KEY_WOW64_32KEY, key), ERROR_SUCCESS);
    ASSERT_EQ(createKey(HKEY_LOCAL_MACHINE, only64, KEY_WRITE | KEY_WOW64_64KEY, key), ERROR_SUCCESS);
    key.reset();

    EXPECT_EQ(openKey(HKEY_LOCAL_MACHINE, only32, KEY_READ | KEY_WOW64_32KEY, key), ERROR_SUCCESS);
    // Each key is found only in the view it was created in; the other view reports
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(openKey(HKEY_LOCAL_MACHINE, only32, KEY_READ | KEY_WOW64_64KEY, key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(openKey(HKEY_LOCAL_MACHINE, only64, KEY_READ | KEY_WOW64_64KEY, key), ERROR_SUCCESS);
    EXPECT_EQ(openKey(HKEY_LOCAL_MACHINE, only64, KEY_READ | KEY_WOW64_32KEY, key), ERROR_FILE_NOT_FOUND);
    key.reset();

    // The view flag reaches the deletion: the key is deleted in the named view only.
    EXPECT_EQ(deleteKey(HKEY_LOCAL_MACHINE, only32, KEY_WOW64_64KEY), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, only32, KEY_WOW64_32KEY));
    EXPECT_EQ(deleteKey(HKEY_LOCAL_MACHINE, only64, KEY_WOW64_64KEY), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, only64, KEY_WOW64_64KEY));
    EXPECT_EQ(deleteKey(HKEY_LOCAL_MACHINE, only32, KEY_WOW64_32KEY), ERROR_SUCCESS);
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, only32, KEY_WOW64_32KEY));
}

TEST_F(RegistryTree, AccessListIsReadReplacedAndRestored) {
    makeKey(HKEY_CURRENT_USER, kTestKey);
    RegKey key;
    // READ_CONTROL and WRITE_DAC are the rights needed to read and replace the access list.
    ASSERT_EQ(openKey(HKEY_CURRENT_USER, kTestKey, READ_CONTROL | WRITE_DAC, key), ERROR_SUCCESS);

    std::vector<BYTE> saved;
    // The original access list is kept as bytes so it can be restored at the end.
    ASSERT_EQ(getKeySecurity(key.get(), DACL_SECURITY_INFORMATION, saved), ERROR_SUCCESS);
    ASSERT_TRUE(::IsValidSecurityDescriptor(saved.data()));

    // One entry for the current user only.
    std::vector<BYTE> sid = currentUserSid();
    ASSERT_FALSE(sid.empty());
    // The buffer holds the ACL header, one ACCESS_ALLOWED_ACE and the SID bytes.
    std::vector<BYTE> aclBuffer(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + sid.size());
    ACL* acl = reinterpret_cast<ACL*>(aclBuffer.data());
    ASSERT_TRUE(::InitializeAcl(acl, static_cast<DWORD>(aclBuffer.size()), ACL_REVISION));
    ASSERT_TRUE(::AddAccessAllowedAce(acl, ACL_REVISION, KEY_ALL_ACCESS, sid.data()));
    SECURITY_DESCRIPTOR descriptor;
    ASSERT_TRUE(::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    // The descriptor points at acl, so both must stay alive across the setKeySecurity call, which
    // they do as locals.
    ASSERT_TRUE(::SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE));
    ASSERT_EQ(setKeySecurity(key.get(), DACL_SECURITY_INFORMATION, &descriptor), ERROR_SUCCESS);

    std::vector<BYTE> now;
    ASSERT_EQ(getKeySecurity(key.get(), DACL_SECURITY_INFORMATION, now), ERROR_SUCCESS);
    BOOL present = FALSE, defaulted = FALSE;
    ACL* read = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(now.data(), &present, &read, &defaulted));
    ASSERT_TRUE(present && read);
    // The list reads back with exactly one entry, and that entry carries the current user's SID.
    ASSERT_EQ(read->AceCount, 1);
    void* ace = nullptr;
    ASSERT_TRUE(::GetAce(read, 0, &ace));
    EXPECT_TRUE(::EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, sid.data()));

    ASSERT_EQ(setKeySecurity(key.get(), DACL_SECURITY_INFORMATION, saved.data()), ERROR_SUCCESS);
    ASSERT_EQ(getKeySecurity(key.get(), DACL_SECURITY_INFORMATION, now), ERROR_SUCCESS);
    // After restoring, the bytes read back are identical to the original ones.
    EXPECT_EQ(now, saved);
}

TEST_F(RegistryTree, MissingKeysAndRefusedAccess) {
    RegKey key;
    EXPECT_EQ(openKey(HKEY_CURRENT_USER, "Software\\QvPlatformTest\\Absent", KEY_READ, key),
              ERROR_FILE_NOT_FOUND);
    // A missing key reports ERROR_FILE_NOT_FOUND both when opened and when deleted with a view
    // flag.
    EXPECT_EQ(deleteKey(HKEY_CURRENT_USER, "Software\\QvPlatformTest\\Absent", KEY_WOW64_64KEY),
              ERROR_FILE_NOT_FOUND);

    makeKey(HKEY_CURRENT_USER, kTestKey);
    ASSERT_EQ(openKey(HKEY_CURRENT_USER, kTestKey, KEY_READ, key), ERROR_SUCCESS);
    // A key opened with KEY_READ refuses a write with ERROR_ACCESS_DENIED.
    EXPECT_EQ(setDword(key.get(), "x", 1), ERROR_ACCESS_DENIED) << "opened for reading only";
}
