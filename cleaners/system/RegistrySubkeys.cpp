#include "cleaners/system/RegistrySubkeys.h"

#include "engine/run/Cleaner.h"
#include "engine/platform/Registry.h"
#include "framework/Handle.h"

#include <vector>

namespace {

// The names are all read, and the key closed, before anything is deleted: deleting while
// enumerating by index would skip every other sub-key.
void deleteUnderEachSubkey(Cleaner& cleaner, const std::string& keyPath, const std::string& childPath) {
    if (keyPath.empty()) return; // HKEY_CURRENT_USER itself is never emptied
    std::vector<std::string> paths;
    {
        RegKey key;
        if (openKey(HKEY_CURRENT_USER, keyPath, KEY_READ, key) != ERROR_SUCCESS) return;
        for (const std::string& name : subkeyNames(key.get()))
            // Below a link lies another key: only a link itself is deleted, as a link.
            if (childPath.empty() || !isKeyLink(key.get(), name))
                paths.push_back(keyPath + "\\" + name + (childPath.empty() ? "" : "\\" + childPath));
    }
    if (paths.empty()) return;
    // Only a key the user may change is emptied; the deletions themselves open the sub-keys anew.
    RegKey writable;
    if (openKey(HKEY_CURRENT_USER, keyPath, KEY_WRITE, writable) != ERROR_SUCCESS) return;
    for (const std::string& path : paths)
        cleaner.effects().deleteKeyTree(HKEY_CURRENT_USER, path);
}

} // namespace

void deleteSubkeys(Cleaner& cleaner, const std::string& keyPath) {
    deleteUnderEachSubkey(cleaner, keyPath, std::string());
}

void deleteChildOfEachSubkey(Cleaner& cleaner, const std::string& parentPath, const std::string& childPath) {
    // An empty child would make the sub-keys themselves go, which the callers never mean.
    if (childPath.empty()) return;
    deleteUnderEachSubkey(cleaner, parentPath, childPath);
}

std::vector<std::string> subkeyPathsOf(const std::string& keyPath) {
    std::vector<std::string> paths;
    if (keyPath.empty()) return paths;
    RegKey key;
    if (openKey(HKEY_CURRENT_USER, keyPath, KEY_READ, key) != ERROR_SUCCESS) return paths;
    for (const std::string& name : subkeyNames(key.get()))
        if (!isKeyLink(key.get(), name)) paths.push_back(keyPath + "\\" + name);
    return paths;
}
