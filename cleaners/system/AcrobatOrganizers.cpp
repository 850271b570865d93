// Acrobat's organizer keeps the history of opened files and the user's collections in SQLite
// databases below its folder in LocalLow.
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/system/ApplicationHistoryRules.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/FileFind.h"

#include <shlobj.h>

namespace {

std::string acrobatFolder() {
    return acrobatFolderFromAppData(specialFolderPath(CSIDL_APPDATA));
}

void scrubAcrobatFolder(Cleaner& cleaner, const std::vector<ScrubStatement>& statements) {
    const std::string folder = acrobatFolder();
    if (cleaner.mayWalk(folder)) scrubAcrobatOrganizers(cleaner, folder, statements);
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
    // Listed in full first: a scrub creates and removes journal files beside its database.
    std::vector<FileFindEntry> entries;
    FileFind find(folder);
    for (FileFindEntry entry; find.next(entry);)
        entries.push_back(entry);
    for (const FileFindEntry& entry : entries) {
        if (entry.isReparsePoint()) continue; // links lead outside the folder
        if (entry.isDirectory())
            scrubAcrobatOrganizers(cleaner, entry.path, statements);
        else if (isAcrobatOrganizerName(entry.name) && fileExists(entry.path))
            cleaner.effects().scrubSqliteStore(entry.path, statements);
    }
}
