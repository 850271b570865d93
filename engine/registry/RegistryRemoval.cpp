#include "engine/registry/RegistryRemoval.h"

#include "engine/platform/Registry.h"
#include "engine/platform/Version.h"
#include "framework/Handle.h"

namespace registry_removal {

namespace {

bool& wow64Flag() {
    static bool flag = isWow64();
    return flag;
}

// view is 0 for the default view or KEY_WOW64_64KEY.
bool deleteTreeInView(HKEY root, const std::string& subKey, REGSAM view) {
    // A link goes as the link and is never descended into: the key it points to lies outside the
    // tree, and deleting it by name would delete that key.
    if (isKeyLink(root, subKey, view)) return deleteKeyLink(root, subKey, view) == ERROR_SUCCESS;
    const LSTATUS direct = ::deleteKey(root, subKey, view);
    if (direct == ERROR_SUCCESS) return true;
    if (direct == ERROR_PROC_NOT_FOUND) return false;

    RegKey key;
    const LSTATUS opened = openKey(root, subKey, KEY_READ | view, key);
    if (opened != ERROR_SUCCESS) return opened == ERROR_FILE_NOT_FOUND;

    const std::string prefix = !subKey.empty() && subKey.back() == '\\' ? subKey : subKey + "\\";
    // Each deletion moves the next sub-key to index 0. A sub-key that is reported gone but still
    // comes first (a name that does not survive the trip through UTF-8, a link whose target is
    // missing) would repeat forever: it ends the loop like a failed deletion.
    std::string name, previous;
    bool first = true;
    while (enumSubkeyName(key.get(), 0, name) == ERROR_SUCCESS) {
        if (!first && name == previous) break;
        if (!deleteTreeInView(root, prefix + name, view)) break;
        previous = name;
        first = false;
    }
    key.reset();
    return ::deleteKey(root, subKey, view) == ERROR_SUCCESS;
}

void appendText(HKEY key, const char* valueName, std::vector<std::string>& folders) {
    std::string text;
    if (queryPath(key, valueName, text) == ERROR_SUCCESS && !text.empty()) folders.push_back(text);
}

} // namespace

bool registryWow64() {
    return wow64Flag();
}

void setRegistryWow64(bool wow64) {
    wow64Flag() = wow64;
}

bool deleteKeyTree(HKEY root, const std::string& subKey) {
    const bool gone64 = registryWow64() && deleteKeyTree64(root, subKey);
    const bool goneDefault = deleteKeyTreeDefaultView(root, subKey);
    return goneDefault || gone64;
}

bool deleteKeyTreeDefaultView(HKEY root, const std::string& subKey) {
    return deleteTreeInView(root, subKey, 0);
}

bool deleteKeyTree64(HKEY root, const std::string& subKey) {
    return deleteTreeInView(root, subKey, KEY_WOW64_64KEY);
}

void deleteKey(HKEY root, const std::string& subKey) {
    for (const REGSAM view : {REGSAM(0), REGSAM(KEY_WOW64_64KEY)}) {
        if (view != 0 && !registryWow64()) break;
        // A link by name is its target: the link itself goes instead.
        if (isKeyLink(root, subKey, view))
            ::deleteKeyLink(root, subKey, view);
        else
            ::deleteKey(root, subKey, view);
    }
}

void deleteValue(const std::string& subKeyOfCurrentUser, const std::string& valueName) {
    deleteValue(HKEY_CURRENT_USER, subKeyOfCurrentUser, valueName);
}

void deleteValue(HKEY root, const std::string& subKey, const std::string& valueName) {
    RegKey key;
    if (openKey(root, subKey, KEY_WRITE, key) != ERROR_SUCCESS) return;
    ::deleteValue(key.get(), valueName);
    if (registryWow64() && openKey(root, subKey, KEY_WRITE | KEY_WOW64_64KEY, key) == ERROR_SUCCESS)
        ::deleteValue(key.get(), valueName);
}

void readLastDirectories(const std::string& subKeyOfCurrentUser, std::vector<std::string>& folders) {
    RegKey key;
    if (openKey(HKEY_CURRENT_USER, subKeyOfCurrentUser, KEY_READ, key) != ERROR_SUCCESS) return;
    appendText(key.get(), "Last Directory2", folders);
    appendText(key.get(), "Last Directory3", folders);
}

void readFolderValue(const std::string& subKeyOfCurrentUser, std::vector<std::string>& folders) {
    RegKey key;
    if (openKey(HKEY_CURRENT_USER, subKeyOfCurrentUser, KEY_READ, key) != ERROR_SUCCESS) return;
    appendText(key.get(), "Folder", folders);
}

void readInstallDirectories(const std::string& subKeyOfCurrentUser, std::vector<std::string>& folders) {
    RegKey key;
    if (openKey(HKEY_CURRENT_USER, subKeyOfCurrentUser, KEY_READ, key) != ERROR_SUCCESS) return;
    std::string version;
    for (DWORD index = 0; enumSubkeyName(key.get(), index, version) == ERROR_SUCCESS; ++index) {
        RegKey main;
        if (openKey(HKEY_CURRENT_USER, subKeyOfCurrentUser + "\\" + version + "\\Main", KEY_READ, main) ==
            ERROR_SUCCESS)
            appendText(main.get(), "Install Directory", folders);
    }
}

} // namespace registry_removal
