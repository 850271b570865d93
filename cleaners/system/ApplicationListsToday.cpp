// The recent lists of the archivers, Remote Desktop Connection, VLC and Notepad++: registry values
// and keys of the current user, and the settings files VLC and Notepad++ keep theirs in.
#include "cleaners/browsers/CookieStores.h"
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/system/ApplicationHistoryRules.h"
#include "cleaners/system/RegistrySubkeys.h"
#include "engine/effects/EffectItems.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "engine/process/RunningExecutable.h"
#include "engine/stores/StoreFilterRead.h"

#include <functional>

#include <shlobj.h>

namespace {

const char kNotReadable[] = "left whole: not a file this program can read";

using SettingsEdit = std::function<TextEdit(const std::string& text)>;

// Takes entries out of a program's settings file through the one whole-file replace, unless the
// program, which writes the file back at exit, runs: its copy in memory would bring them back.
void editSettingsFileUnlessRunning(Cleaner& cleaner, const std::string& relative, const std::string& program,
                                   const std::string& executable, const SettingsEdit& edited,
                                   const std::string& records) {
    const std::string appData = specialFolderPath(CSIDL_APPDATA);
    if (appData.empty()) return;
    const std::string path = appData + "\\" + relative;
    CleanEffects& effects = cleaner.effects();
    const DWORD attributes = fileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    std::uint64_t size = 0;
    fileSize(path, size);
    // Behind a folder link lies another folder than the program's: its files are not ours to write.
    if (passesFolderLink(appData, relative)) {
        effects.reportStayed(fileItem(path, size), "left whole: its folder is a link");
        return;
    }
    if (isExecutableRunning(executable)) {
        effects.reportStayed(fileItem(path, size), "in use: " + program + " is running");
        return;
    }
    effects.finishInterruptedRewrite(path);
    std::string bytes;
    DWORD error = ERROR_SUCCESS;
    const StoreRead read = readStoreForFilter(path, bytes, error);
    if (read == StoreRead::gone) return;
    if (read != StoreRead::read) {
        effects.reportStayed(fileItem(path, size), "left whole: " + storeReadFailure(path, read, error));
        return;
    }
    const TextEdit edit = edited(bytes);
    if (!edit.readable) {
        effects.reportStayed(fileItem(path, size), kNotReadable);
        return;
    }
    if (edit.removed == 0) return;
    effects.filterStore(path, records, [&edited](const std::string& now) -> std::optional<FilteredStore> {
        TextEdit again = edited(now);
        if (!again.readable || again.removed == 0) return std::nullopt;
        return FilteredStore{std::move(again.bytes), again.removed};
    });
}

} // namespace

void appsSevenZip(Cleaner& cleaner) {
    const std::string root = "Software\\7-Zip";
    CleanEffects& effects = cleaner.effects();
    effects.deleteValue(root + "\\Compression", "ArcHistory");
    effects.deleteValue(root + "\\Extraction", "PathHistory");
    for (const char* value : {"CopyHistory", "FolderHistory", "PanelPath0", "PanelPath1"})
        effects.deleteValue(root + "\\FM", value);
}

void appsWinRar(Cleaner& cleaner) {
    CleanEffects& effects = cleaner.effects();
    for (const char* key : {"ArcHistory", "DialogEditHistory\\ArcName", "DialogEditHistory\\ExtrPath"})
        effects.deleteKeyTree(HKEY_CURRENT_USER, std::string("Software\\WinRAR\\") + key);
}

void appsRemoteDesktop(Cleaner& cleaner) {
    const std::string client = "Software\\Microsoft\\Terminal Server Client";
    for (int n = 0; n <= 9; ++n)
        cleaner.effects().deleteValue(client + "\\Default", "MRU" + std::to_string(n));
    deleteSubkeys(cleaner, client + "\\Servers");
}

void appsVlc(Cleaner& cleaner) {
    editSettingsFileUnlessRunning(
        cleaner, "vlc\\vlc-qt-interface.ini", "VLC", "vlc.exe",
        [](const std::string& text) { return removeIniEntries(text, vlcRecentTargets()); }, "recent media");
}

void appsNotepadPlusPlus(Cleaner& cleaner) {
    editSettingsFileUnlessRunning(
        cleaner, "Notepad++\\config.xml", "Notepad++", "notepad++.exe",
        [](const std::string& text) { return removeXmlChildren(text, notepadPlusPlusHistories()); },
        "history entries");
}
