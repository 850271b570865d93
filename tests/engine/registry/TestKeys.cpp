/*
 * Builds, checks and removes test keys with direct registry and ntdll calls, so the tests never
 * depend on the code they check. wipeKey removes a link as the link alone; for any other key it
 * first replaces the access list with a null one so the key can be opened, removes the children
 * recursively and then deletes the key in the named view. wipeTestKeys runs it over both roots and
 * both views and then asserts that nothing is left. denyAll and setAccessList install lists, and
 * makeKeyLink builds a volatile symbolic link from the target's kernel name. RegDeleteKeyExW,
 * NtDeleteKey and NtQueryKey are looked up at run time through lookupProc.
 */
#include "tests/engine/registry/TestKeys.h"

#include "engine/platform/ProcLookup.h"
#include "engine/platform/Registry.h"
#include "framework/Utf8.h"

#include <gtest/gtest.h>

namespace {

using DeleteKeyEx = LSTATUS(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);

// Fails silently when the key cannot be opened with WRITE_DAC. The descriptor is absolute, holds
// only the list and points to acl; a null acl gives a null list, which lets everyone do anything.
void setAccessList(HKEY root, const std::wstring& path, REGSAM view, ACL* acl) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, WRITE_DAC | view, &key) != ERROR_SUCCESS) return;
    SECURITY_DESCRIPTOR descriptor;
    ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    ::SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
    ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor);
    ::RegCloseKey(key);
}

using NtKeyCall = LONG(NTAPI*)(HANDLE);
using NtQueryKeyFn = LONG(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);

// Deletes the key at `path` when it is a registry link, as the link; false when it is none.
bool deleteIfLink(HKEY root, const std::wstring& path, REGSAM view) {
    HKEY key = nullptr;
    // REG_OPTION_OPEN_LINK opens the link key itself instead of the key it leads to.
    if (::RegOpenKeyExW(root, path.c_str(), REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE | DELETE | view, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    // A key counts as a link when its SymbolicLinkValue value has type REG_LINK.
    const bool link =
        ::RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS &&
        type == REG_LINK;
    // NtDeleteKey deletes the key behind the handle, which here is the link.
    static const auto ntDeleteKey = lookupProc<NtKeyCall>(L"ntdll.dll", "NtDeleteKey");
    if (link && ntDeleteKey) ntDeleteKey(key);
    ::RegCloseKey(key);
    return link;
}

} // namespace

void makeKeyLink(HKEY root, const std::string& path, const std::string& target, REGSAM view) {
    // The link holds the target's full name in the registry's own namespace ("\Registry\User\<sid>\...").
    RegKey targetKey;
    // The target is opened to learn its name in the registry's namespace; a failing ASSERT in a
    // void helper returns from the helper only, not from the test.
    ASSERT_EQ(openKey(root, target, KEY_READ | view, targetKey), ERROR_SUCCESS) << target;
    static const auto ntQueryKey = lookupProc<NtQueryKeyFn>(L"ntdll.dll", "NtQueryKey");
    ASSERT_NE(ntQueryKey, nullptr);
    std::vector<BYTE> buffer(4096);
    ULONG length = 0;
    // Class 3 fills a ULONG byte length followed by the UTF-16 name without a terminator; an
    // NTSTATUS of 0 or more is success.
    ASSERT_GE(ntQueryKey(targetKey.get(), 3 /* KeyNameInformation */, buffer.data(),
                         static_cast<ULONG>(buffer.size()), &length),
              0);
    const ULONG nameBytes = *reinterpret_cast<const ULONG*>(buffer.data());
    HKEY link = nullptr;
    // REG_OPTION_CREATE_LINK makes the new key a link; volatile keys are not kept across a
    // restart.
    ASSERT_EQ(::RegCreateKeyExW(root, widen(path).c_str(), 0, nullptr,
                                REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                                KEY_ALL_ACCESS | KEY_CREATE_LINK | view, nullptr, &link, nullptr),
              ERROR_SUCCESS)
        << path;
    // The value's data is the name alone, nameBytes long, without the length prefix or a
    // terminator.
    EXPECT_EQ(
        ::RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, buffer.data() + sizeof(ULONG), nameBytes),
        ERROR_SUCCESS);
    ::RegCloseKey(link);
}

void makeKey(HKEY root, const std::string& path, REGSAM view) {
    RegKey key;
    // Any missing keys on the way to path are created too.
    ASSERT_EQ(createKey(root, path, KEY_WRITE | view, key), ERROR_SUCCESS) << path;
}

void makeValue(HKEY root, const std::string& path, const std::string& name, const std::string& text,
               REGSAM view) {
    RegKey key;
    ASSERT_EQ(createKey(root, path, KEY_WRITE | view, key), ERROR_SUCCESS) << path;
    // A failure here is reported but, unlike a failed create, lets the caller go on.
    EXPECT_EQ(setString(key.get(), name, text), ERROR_SUCCESS) << path << " " << name;
}

bool keyExists(HKEY root, const std::string& path, REGSAM view) {
    RegKey key;
    // READ_CONTROL is granted to the owner even by an access list that denies everything.
    return openKey(root, path, READ_CONTROL | view, key) == ERROR_SUCCESS;
}

bool valueExists(HKEY root, const std::string& path, const std::string& name, REGSAM view) {
    RegKey key;
    std::string text;
    // KEY_READ is needed here, so a key whose list denies reading reports no value.
    return openKey(root, path, KEY_READ | view, key) == ERROR_SUCCESS &&
           queryString(key.get(), name, text) == ERROR_SUCCESS;
}

void wipeKey(HKEY root, const std::wstring& path, REGSAM view) {
    if (deleteIfLink(root, path, view)) return; // never what it leads to
    setAccessList(root, path, view, nullptr);   // no list: everyone may do anything
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return;
    std::vector<std::wstring> names;
    wchar_t name[256];
    // RegEnumKeyExW writes the name's length back into length, so it is reset to 256 characters (a
    // key name's 255 plus the terminator) before each call.
    DWORD length = 256;
    for (DWORD i = 0;
         ::RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = 256)
        names.emplace_back(name, length);
    ::RegCloseKey(key);
    for (const std::wstring& child : names)
        wipeKey(root, path + L"\\" + child, view);
    static const auto deleteKeyEx = lookupProc<DeleteKeyEx>(L"advapi32.dll", "RegDeleteKeyExW");
    ASSERT_NE(deleteKeyEx, nullptr);
    // The result is not checked; a key left behind is caught by wipeTestKeys' ASSERT.
    deleteKeyEx(root, path.c_str(), view, 0);
}

void wipeTestKeys(const std::wstring& path) {
    static const auto deleteKeyEx = lookupProc<DeleteKeyEx>(L"advapi32.dll", "RegDeleteKeyExW");
    ASSERT_NE(deleteKeyEx, nullptr);
    // For example "Software\\QvTest\\Registry" gives "Software\\QvTest".
    const std::wstring parent = path.substr(0, path.rfind(L'\\'));
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        for (REGSAM view : {kView32, kView64}) {
            wipeKey(root, path, view);
            ASSERT_FALSE(keyExists(root, narrow(path), view)) << "test key left over";
            deleteKeyEx(root, parent.c_str(), view, 0); // only once no other test key is left there
        }
}

std::vector<BYTE> accessListOf(HKEY root, const std::string& path) {
    RegKey key;
    std::vector<BYTE> descriptor;
    // Opened with READ_CONTROL in the default view; when the open fails, the result stays empty.
    if (openKey(root, path, READ_CONTROL, key) == ERROR_SUCCESS)
        getKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor);
    return descriptor;
}

void denyAll(HKEY root, const std::string& path) {
    ACL empty;
    // An ACL the size of its header holds no entries and so grants nothing.
    ASSERT_TRUE(::InitializeAcl(&empty, sizeof(empty), ACL_REVISION));
    // View 0: only the default view's copy is changed.
    setAccessList(root, widen(path), 0, &empty);
    HKEY key = nullptr;
    // If the account passes access checks regardless of the list, the test stops here instead of
    // passing for the wrong reason.
    ASSERT_EQ(::RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_READ, &key), ERROR_ACCESS_DENIED)
        << path << ": access lists must be in force for this test";
}
