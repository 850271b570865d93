// Acrobat's organizer keeps the history of opened files and the user's collections in SQLite
// databases below its folder in LocalLow.
#include "cleaners/system/ApplicationHistory.h"
#include "cleaners/system/ApplicationHistoryRules.h"
#include "engine/StoreScrub.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/FileFind.h"

#include <shlobj.h>

namespace {

std::string acrobatFolder() {
    return acrobatFolderFromAppData(specialFolderPath(CSIDL_APPDATA));
}

void scrubAcrobatFolder(const std::vector<std::string>& statements) {
    const std::string folder = acrobatFolder();
    if (!folder.empty()) scrubAcrobatOrganizers(folder, statements);
}

} // namespace

void appsAcrobatHistory(Cleaner&) {
    scrubAcrobatFolder(acrobatHistoryStatements());
}

void appsAcrobatCollections(Cleaner&) {
    scrubAcrobatFolder(acrobatCollectionsStatements());
}

void appsAcrobatHistoryAndCollections(Cleaner& cleaner) {
    const std::string folder = acrobatFolder();
    if (!folder.empty()) cleaner.clearFolderTree(folder, true);
}

void scrubAcrobatOrganizers(const std::string& folder, const std::vector<std::string>& statements) {
    // Listed in full first: a scrub creates and removes journal files beside its database.
    std::vector<FileFindEntry> entries;
    FileFind find(folder);
    for (FileFindEntry entry; find.next(entry);) entries.push_back(entry);
    for (const FileFindEntry& entry : entries) {
        if (entry.isReparsePoint()) continue; // links lead outside the folder
        if (entry.isDirectory())
            scrubAcrobatOrganizers(entry.path, statements);
        else if (isAcrobatOrganizerName(entry.name) && fileExists(entry.path))
            scrubSqliteStore(entry.path, statements);
    }
}
