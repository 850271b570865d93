#include "cleaners/browsers/ie/IeProtectedStorage.h"

#include "cleaners/browsers/ie/IeRules.h"
#include "engine/run/Cleaner.h"
#include "engine/registry/KeyAccess.h"
#include "engine/run/OptionSetGates.h"
#include "engine/platform/Registry.h"
#include "framework/Utf8.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

const char kProtectedStorage[] = "Software\\Microsoft\\Protected Storage System Provider";
const char kAutoCompleteType[] = "Data\\e161255a-37c3-11d2-bcaa-00c04fd929db";

// The name of the user the calling thread runs as; empty when the system does not say.
std::string userName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    if (!::GetUserNameW(name, &size)) return std::string();
    return narrow(name);
}

struct NamedKey {
    std::string name;
    std::string displayString;
};

// Every direct sub-key of `path` with its "Display String" (a missing value reads as empty text).
std::vector<NamedKey> subkeysWithDisplayStrings(const std::string& path) {
    std::vector<NamedKey> keys;
    RegKey parent;
    if (openKey(HKEY_CURRENT_USER, path, KEY_READ, parent) != ERROR_SUCCESS) return keys;
    for (const std::string& name : subkeyNames(parent.get())) {
        NamedKey key{name, std::string()};
        RegKey child;
        std::string text;
        // The text runs up to its first zero byte.
        if (openKey(HKEY_CURRENT_USER, path + "\\" + name, KEY_READ, child) == ERROR_SUCCESS &&
            queryString(child.get(), "Display String", text) == ERROR_SUCCESS)
            key.displayString = text.substr(0, text.find('\0'));
        keys.push_back(key);
    }
    return keys;
}

} // namespace

void clearAutoCompleteStore(Cleaner& cleaner) {
    CleanEffects& effects = cleaner.effects();
    if (isNt5OrLater())
        effects.deleteProtectedKeyTree(HKEY_CURRENT_USER, kProtectedStorage, kAutoCompleteType);

    // Without a name the path would name another key than the user's.
    const std::string user = userName();
    if (!user.empty())
        effects.deleteKeyTree(HKEY_LOCAL_MACHINE,
                              std::string(kProtectedStorage) + "\\" + user + "\\" + kAutoCompleteType);
}

void clearMsnStoredItems(Cleaner& cleaner) {
    CleanEffects& effects = cleaner.effects();
    // Puts the user key's own access list back when it goes out of scope.
    ProtectedUserKey userKey(HKEY_CURRENT_USER, kProtectedStorage);
    // A list that could not be saved could not be put back: the key is then left as it is.
    if (userKey.path().empty() || !userKey.savedAccessList() || !userKey.canOpen()) return;
    effects.openProtectedKey(userKey, std::string(), false);
    effects.openProtectedKey(userKey, "Data", false);

    const OptionSetGates gates(cleaner.options());
    const bool passwordsOn = gates.isOn("ie.passwords");
    const bool historyOn = gates.isOn("ie.history");
    const std::string data = userKey.path() + "\\Data";
    for (const NamedKey& type : subkeysWithDisplayStrings(data)) {
        if (type.displayString != "MSN") continue;
        const std::string typePath = data + "\\" + type.name;
        for (const NamedKey& subtype : subkeysWithDisplayStrings(typePath)) {
            if (subtype.displayString != "MSN") continue;
            const std::string subtypePath = typePath + "\\" + subtype.name;
            std::vector<std::string> items;
            {
                RegKey key;
                if (openKey(HKEY_CURRENT_USER, subtypePath, KEY_READ, key) != ERROR_SUCCESS) continue;
                items = subkeyNames(key.get());
            }
            for (const std::string& item : items) {
                const std::string itemPath = subtypePath + "\\" + item;
                RegKey readable;
                if (openKey(HKEY_CURRENT_USER, itemPath, KEY_READ, readable) != ERROR_SUCCESS) continue;
                readable.reset();
                if (msnItemIsRemoved(item, passwordsOn, historyOn))
                    effects.deleteKeyTree(HKEY_CURRENT_USER, itemPath);
            }
        }
    }
}
