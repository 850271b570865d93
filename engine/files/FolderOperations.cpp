// Walking folders for the clean tasks. A folder's entries are read in full before any of them is
// removed, so that removing entries cannot make the listing skip others. Each folder is opened and
// listed once, and what the listing tells about an entry is not asked again file by file. Entries
// that are links (junctions, symbolic links, mount points) are never descended into: the link
// itself is removed where its folder is being emptied, and left alone otherwise. A walked folder
// is a real folder: one that is a link in place of the named folder, or becomes one between its
// listing and its turn, is neither listed nor emptied. Sub-folders are opened relative to the
// folder that listed them, under their exact names (engine/platform/FileSystem.h says why).
#include "engine/run/Cleaner.h"

#include "engine/platform/FileChanges.h"
#include "engine/platform/FileSystem.h"
#include "framework/FileFind.h"
#include "options/PlainText.h"

namespace {

bool isFolderToWalk(const FileFindEntry& entry) {
    return entry.isDirectory() && !entry.isReparsePoint();
}

// A name such as "12345678.s": digits only before the last dot (none at all counts too).
bool isNumberedSignonName(const std::string& name) {
    if (!endsWith(name, ".s")) return false;
    const std::size_t dot = name.rfind('.');
    for (std::size_t i = 0; i < dot; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

} // namespace

void Cleaner::emptyFolderTree(const std::string& folder, bool shred) {
    FolderForDeletes opened(folder);
    emptyFolderTree(opened, shred);
}

void Cleaner::emptyFolderTree(FolderForDeletes& folder, bool shred) {
    for (const FileFindEntry& entry : folder.entries())
        removeEntry(folder, entry, shred);
}

void Cleaner::removeEntry(FolderForDeletes& folder, const FileFindEntry& entry, bool shred) {
    if (isFolderToWalk(entry)) {
        FolderForDeletes sub(folder, entry);
        emptyFolderTree(sub, shred);
        if (sub.opened()) effects_->removeEmptiedFolder(entry, folder);
    } else {
        effects_->removeFolderEntry(entry, shred, folder);
    }
}

void Cleaner::removeEntriesPicked(const std::string& folder, const EntryPick& pick, bool shred) {
    FolderForDeletes opened(folder);
    for (const FileFindEntry& entry : opened.entries())
        if (pick(entry)) removeEntry(opened, entry, shred);
}

void Cleaner::removeSuffixedFiles(const std::string& folder, const std::string& suffix, bool shred) {
    FolderForDeletes opened(folder);
    removeSuffixedFiles(opened, suffix, shred);
}

void Cleaner::removeSuffixedFiles(FolderForDeletes& folder, const std::string& suffix, bool shred) {
    for (const FileFindEntry& entry : folder.entries()) {
        if (isFolderToWalk(entry)) {
            FolderForDeletes sub(folder, entry);
            removeSuffixedFiles(sub, suffix, shred);
        } else if (!entry.isDirectory() && entry.name.size() >= 4 && endsWith(entry.name, suffix)) {
            effects_->removeFolderEntry(entry, shred, folder);
        }
    }
}

void Cleaner::removePrefixedFiles(const std::string& folder, const std::string& prefix, bool shred) {
    FolderForDeletes opened(folder);
    for (const FileFindEntry& entry : opened.entries())
        if (!entry.isDirectory() && entry.name.compare(0, prefix.size(), prefix) == 0)
            effects_->removeFolderEntry(entry, shred, opened);
}

void Cleaner::removeSignonFiles(const std::string& folder) {
    FolderForDeletes opened(folder);
    removeSignonFiles(opened);
}

void Cleaner::removeSignonFiles(FolderForDeletes& folder) {
    for (const FileFindEntry& entry : folder.entries()) {
        if (isFolderToWalk(entry)) {
            FolderForDeletes sub(folder, entry);
            removeSignonFiles(sub);
        } else if (!entry.isDirectory() && isNumberedSignonName(entry.name) && fileExists(entry.path)) {
            removeFile(entry.path);
        }
    }
}

void Cleaner::appendSubfoldersRecursive(const std::string& folder, FolderList& list) {
    FolderForDeletes opened(folder);
    appendSubfoldersRecursive(opened, list);
}

void Cleaner::appendSubfoldersRecursive(const FolderForDeletes& folder, FolderList& list) {
    for (const FileFindEntry& entry : folder.entries()) {
        if (!isFolderToWalk(entry)) continue;
        const FolderForDeletes sub(folder, entry);
        if (!sub.opened()) continue; // a link by now
        list.push_back(entry.path);
        appendSubfoldersRecursive(sub, list);
    }
}

void Cleaner::appendSubfolders(const std::string& folder, FolderList& list) {
    for (const FileFindEntry& entry : FolderForDeletes(folder).entries())
        if (isFolderToWalk(entry)) list.push_back(entry.path);
}

void Cleaner::appendFiles(const std::string& folder, FolderList& list) {
    for (const FileFindEntry& entry : FolderForDeletes(folder).entries())
        if (!entry.isDirectory()) list.push_back(entry.path);
}
