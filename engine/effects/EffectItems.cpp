/*
 * Builds the report items that clean and preview make alike for each kind of effect, and the
 * registry reads that size a key or find a value before it goes. Every item comes from the local
 * item helper, which fills in its kind, text, bytes and count; registry items take their text from
 * registryPathText. keyTreeSize opens the key for reading and walks it recursively, counting keys
 * and values. A key that cannot be opened counts as nothing.
 */
#include "engine/effects/EffectItems.h"

#include "engine/effects/CleanEffects.h"
#include "engine/platform/Registry.h"
#include "framework/File.h"

namespace {

// The count defaults to 1, so a single file, folder, value or cache entry counts once; key trees
// and database rows pass their own counts.
EffectItem item(EffectKind kind, const std::string& what, std::uint64_t bytes = 0, std::uint64_t count = 1) {
    EffectItem result;
    result.kind = kind;
    result.what = what;
    result.bytes = bytes;
    result.count = count;
    return result;
}

// Counts this key, then values by index until enumValueName fails, then recurses into each subkey.
// A subkey that is a link counts as one key and is not entered; a subkey that fails to open is
// left out. Example: a key with 2 values and one plain subkey holding 1 value gives keys 2, values
// 3.
void addTreeSize(HKEY key, KeyTreeSize& size) {
    ++size.keys;
    for (DWORD index = 0;; ++index) {
        std::string name;
        if (enumValueName(key, index, name) != ERROR_SUCCESS) break;
        ++size.values;
    }
    for (const std::string& name : subkeyNames(key)) {
        if (isKeyLink(key, name)) { // the link goes, not what it points to
            ++size.keys;
            continue;
        }
        RegKey child;
        if (openKey(key, name, KEY_READ, child) == ERROR_SUCCESS) addTreeSize(child.get(), size);
    }
}

} // namespace

// A root other than the four named shows as "HK?"; HKEY_CURRENT_USER with "Software\X" gives
// "HKCU\Software\X".
std::string registryPathText(HKEY root, const std::string& subKey) {
    const char* rootName = root == HKEY_CURRENT_USER    ? "HKCU"
                           : root == HKEY_LOCAL_MACHINE ? "HKLM"
                           : root == HKEY_USERS         ? "HKU"
                           : root == HKEY_CLASSES_ROOT  ? "HKCR"
                                                        : "HK?";
    return std::string(rootName) + "\\" + subKey;
}

KeyTreeSize keyTreeSize(HKEY root, const std::string& subKey) {
    KeyTreeSize size;
    RegKey key;
    if (openKey(root, subKey, KEY_READ, key) == ERROR_SUCCESS) addTreeSize(key.get(), size);
    return size;
}

// A key that cannot be opened for reading counts as having no such value.
bool registryValueExists(HKEY root, const std::string& subKey, const std::string& valueName) {
    RegKey key;
    if (openKey(root, subKey, KEY_READ, key) != ERROR_SUCCESS) return false;
    std::vector<BYTE> data;
    return queryBinary(key.get(), valueName, data) == ERROR_SUCCESS;
}

EffectItem fileItem(const std::string& path, std::uint64_t size) {
    return item(EffectKind::File, path, size);
}

EffectItem linkItem(const std::string& path) {
    return item(EffectKind::File, path + " (link)");
}

EffectItem folderItem(const std::string& path) {
    return item(EffectKind::Folder, path);
}

EffectItem containerDataItem(const std::string& path, std::uint64_t length) {
    return item(EffectKind::Other, "the content of " + path + ", which stays in use", length);
}

EffectItem keyItem(HKEY root, const std::string& subKey, const KeyTreeSize& size) {
    // The tree's keys go in count and its values in values, so EffectTotals adds both.
    EffectItem result = item(EffectKind::Key, registryPathText(root, subKey), 0, size.keys);
    result.values = size.values;
    return result;
}

EffectItem valueItem(HKEY root, const std::string& subKey, const std::string& valueName) {
    return item(EffectKind::Value, registryPathText(root, subKey) + "\\ : " + valueName);
}

EffectItem cacheEntryItem(const std::string& sourceUrl) {
    return item(EffectKind::CacheEntry, sourceUrl);
}

EffectItem urlHistoryItem() {
    return item(EffectKind::Other, "Internet Explorer's URL history, as its history object clears it");
}

EffectItem rowsItem(const std::string& database, const std::string& table, std::uint64_t rows) {
    return item(EffectKind::DatabaseRows, database + " : " + table, 0, rows);
}

EffectItem compactItem(const std::string& database, std::uint64_t freeBytes) {
    return item(EffectKind::Other, "the free space of " + database + ", purged", freeBytes);
}

EffectItem textEditItem(const std::string& path, std::uint64_t bytesCut) {
    return item(EffectKind::TextEdit, path, bytesCut);
}

EffectItem recycleBinItem(std::uint64_t items, std::uint64_t bytes) {
    // The count stays 1, so the bin adds one to the other items; its item count shows only in the
    // text, "1 item" or "5 items".
    return item(EffectKind::Other,
                "the Recycle Bin (" + std::to_string(items) + (items == 1 ? " item)" : " items)"), bytes);
}

EffectItem shellRecentDocumentsItem() {
    return item(EffectKind::Other, "the shell's list of recent documents");
}

EffectItem clipboardItem() {
    return item(EffectKind::Other, "the clipboard's content");
}

std::string tooLargeToReadText() {
    return "too large to read (over " + describeBytes(kMaxWholeFileBytes) + ")";
}
