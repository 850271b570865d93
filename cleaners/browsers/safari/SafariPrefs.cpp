#include "cleaners/browsers/safari/SafariPrefs.h"

#include "cleaners/browsers/safari/SafariPlistRule.h"
#include "engine/platform/FileSystem.h"

namespace {

struct PlistEdit {
    const char* fileName;
    const char* key;
    const char* emptyValue;
};

const PlistEdit kEdits[] = {
    {"com.apple.Safari.plist", "<key>RecentSearchStrings</key>", "\t<array/>\n"},
    {"Preferences.plist", "<key>DownloadPath</key>", "\t<string/>\n"},
};

} // namespace

void clearSafariPrefs(Cleaner& cleaner, const FolderList& folders) {
    for (const PlistEdit& edit : kEdits) {
        const SpanRule rule = [&edit](const std::string& text) {
            return plistValueSpan(text, edit.key, edit.emptyValue);
        };
        for (const std::string& folder : folders) {
            if (folder.empty()) continue;
            const std::string path = folder + "\\" + edit.fileName;
            if (fileExists(path) && !cleaner.effects().editTextStore(path, rule)) return;
        }
    }
}
