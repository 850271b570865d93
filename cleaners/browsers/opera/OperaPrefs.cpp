/*
 * Forgets Opera's remembered save and open folders by cutting their lines from each preference
 * file, using span rules built on operaKeyLineSpan.
 */
#include "cleaners/browsers/opera/OperaPrefs.h"

#include "cleaners/browsers/opera/OperaPrefsRule.h"
#include "engine/platform/FileSystem.h"

void clearOperaFolderPrefs(Cleaner& cleaner, const FolderList& folders) {
    // The file name is the outer loop, so every folder's opera6.ini is edited before any
    // operaprefs.ini.
    for (const char* fileName : {"opera6.ini", "operaprefs.ini"}) {
        for (const std::string& folder : folders) {
            if (folder.empty()) continue;
            const std::string path = folder + "\\" + fileName;
            if (!fileExists(path)) continue;
            for (const std::string key : {"Save Dir", "Open Dir"}) {
                const SpanRule rule = [key](const std::string& text) { return operaKeyLineSpan(text, key); };
                if (!cleaner.effects().editTextStore(path, rule)) return;
            }
        }
    }
}
