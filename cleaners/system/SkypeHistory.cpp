// Skype keeps one profile folder per account below its folder in the application data: call and
// chat logs in old-style files, everything in the profile's main.db, recently dialled numbers in
// its config.xml.
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/system/ApplicationHistoryRules.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

// Every folder below the Skype folder, not the Skype folder itself.
FolderList skypeProfileFolders(Cleaner& cleaner) {
    FolderList folders;
    const std::string skype = specialFolderPath(CSIDL_APPDATA, "\\Skype");
    if (!skype.empty()) cleaner.listSubfoldersRecursive(skype, folders);
    return folders;
}

void scrubMainDatabases(Cleaner& cleaner, const FolderList& folders,
                        const std::vector<ScrubStatement>& statements) {
    for (const std::string& folder : folders) {
        const std::string database = folder + "\\main.db";
        if (fileExists(database)) cleaner.effects().scrubSqliteStore(database, statements);
    }
}

} // namespace

void appsSkypeCalls(Cleaner& cleaner) {
    const FolderList folders = skypeProfileFolders(cleaner);
    cleaner.removeFileInFolders("call256.dbb", folders);
    cleaner.removeFileInFolders("callmember256.dbb", folders);
    scrubMainDatabases(cleaner, folders, skypeCallStatements());
    clearLastDialedNumbers(cleaner, folders);
}

void appsSkypeChats(Cleaner& cleaner) {
    const FolderList folders = skypeProfileFolders(cleaner);
    // A link there leads outside the profile: the walk leaves it alone, like every link it meets.
    for (const std::string& folder : folders)
        cleaner.clearFolderTree(folder + "\\chatsync", true);
    for (const char* name : {"chat512.dbb", "chatmember256.dbb", "chatmsg256.dbb", "chat256.dbb"})
        cleaner.removeFileInFolders(name, folders);
    scrubMainDatabases(cleaner, folders, skypeChatStatements());
}

void appsSkypePurge(Cleaner& cleaner) {
    scrubMainDatabases(cleaner, skypeProfileFolders(cleaner), {compactFile()});
}

void clearLastDialedNumbers(Cleaner& cleaner, const FolderList& folders) {
    for (const std::string& folder : folders) {
        const std::string config = folder + "\\config.xml";
        if (!fileExists(config)) continue;
        if (!cleaner.effects().editTextStore(config, lastDialedNumbersSpan)) return;
    }
}
