/*
 * Edits the text files of Mozilla-family profiles through the cleaner's effects. Span rules cut
 * the folder settings in each prefs.js and the address-bar history in each localstore.rdf. A
 * prefs.js that names its own cache parent has the files of that Cache folder removed.
 */
#include "cleaners/browsers/mozilla/MozillaProfileFiles.h"

#include "cleaners/browsers/mozilla/MozillaTextRules.h"
#include "engine/effects/EffectItems.h"
#include "engine/platform/FileSystem.h"
#include "framework/File.h"
#include "framework/FileErrorCause.h"

void clearDownloadFolderPrefs(Cleaner& cleaner, const FolderList& folders) {
    for (const std::string& folder : folders) {
        const std::string prefs = folder + "\\prefs.js";
        if (!fileExists(prefs)) continue;
        for (const std::string& key : downloadFolderKeys())
            if (!cleaner.effects().editTextStore(prefs, downloadFolderRule(key))) return;
    }
}

void clearUrlBarHistory(Cleaner& cleaner, const FolderList& folders) {
    for (const std::string& folder : folders) {
        const std::string store = folder + "\\localstore.rdf";
        if (fileExists(store) && !cleaner.effects().editTextStore(store, urlBarHistoryRule())) return;
    }
}

void clearCustomCache(Cleaner& cleaner, const std::string& prefsPath) {
    File file;
    if (!file.openRead(prefsPath, File::Share::Exclusive)) {
        cleaner.effects().showMessage("Error", fileOpenErrorText(file.lastError()));
        return;
    }
    std::string text;
    const File::WholeRead read = file.readWhole(text);
    file.close();
    // A file too large to read whole is reported as staying, but the step goes on to parse
    // whatever text holds.
    if (read == File::WholeRead::tooLarge)
        cleaner.effects().reportStayed(fileItem(prefsPath, 0), tooLargeToReadText());

    const std::string parent = customCacheParent(text);
    // A missing setting, or one that is no plain path, leaves every cache file in place.
    if (parent.empty()) return;
    FolderList files;
    cleaner.listFiles(parent + "\\Cache", files);
    for (const std::string& path : files)
        cleaner.removeFile(path);
}
