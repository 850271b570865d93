// Acrobat's organizer keeps the history of opened files and the user's collections in SQLite
// databases below its folder in LocalLow.
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/system/ApplicationHistoryRules.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"

#include <shlobj.h>

namespace {

std::string acrobatFolder() {
    return acrobatFolderFromAppData(specialFolderPath(CSIDL_APPDATA));
}

void scrubAcrobatFolder(Cleaner& cleaner, const std::vector<ScrubStatement>& statements) {
    scrubAcrobatOrganizers(cleaner, acrobatFolder(), statements);
}

} // namespace

void appsAcrobatHistory(Cleaner& cleaner) {
    scrubAcrobatFolder(cleaner, acrobatHistoryStatements());
}

void appsAcrobatCollections(Cleaner& cleaner) {
    scrubAcrobatFolder(cleaner, acrobatCollectionsStatements());
}

void appsAcrobatHistoryAndCollections(Cleaner& cleaner) {
    const std::string folder = acrobatFolder();
    cleaner.clearFolderTree(folder, true);
}

void scrubAcrobatOrganizers(Cleaner& cleaner, const std::string& folder,
                            const std::vector<ScrubStatement>& statements) {
    if (!cleaner.mayWalk(folder)) return;
    // Listed in full first, through the cleaner's walks (no link is entered, a folder swapped for
    // one is not opened): a scrub creates and removes journal files beside its database.
    FolderList folders = {folder};
    cleaner.listSubfoldersRecursive(folder, folders);
    FolderList files;
    for (const std::string& each : folders)
        cleaner.listFiles(each, files);
    for (const std::string& path : files) {
        const std::string name = path.substr(path.rfind('\\') + 1);
        // A file link leads outside the folder.
        if (isAcrobatOrganizerName(name) && fileExists(path) && !isLink(path))
            cleaner.effects().scrubSqliteStore(path, statements);
    }
}
