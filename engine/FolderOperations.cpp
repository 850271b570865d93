// Walking folders for the clean tasks. A folder's entries are read in full before any of them is
// removed, so that removing entries cannot make the listing skip others. Each folder is listed
// once, and what the listing tells about an entry is not asked again file by file. Entries that are links
// (junctions, symbolic links, mount points) are never descended into: the link itself is removed
// where its folder is being emptied, and left alone otherwise.
#include "engine/Cleaner.h"

#include "engine/platform/FileSystem.h"
#include "framework/FileFind.h"

namespace {

std::vector<FileFindEntry> entriesOf(const std::string& folder) {
    std::vector<FileFindEntry> entries;
    FileFind find(folder);
    FileFindEntry entry;
    while (find.next(entry))
        entries.push_back(entry);
    return entries;
}

bool isFolderToWalk(const FileFindEntry& entry) {
    return entry.isDirectory() && !entry.isReparsePoint();
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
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
    FolderForDeletes deletes(folder);
    for (const FileFindEntry& entry : entriesOf(folder)) {
        if (isFolderToWalk(entry)) {
            emptyFolderTree(entry.path, shred);
            effects_->removeEmptiedFolder(entry.path);
        } else {
            effects_->removeFolderEntry(entry, shred, deletes);
        }
    }
}

void Cleaner::removeSuffixedFiles(const std::string& folder, const std::string& suffix, bool shred) {
    FolderForDeletes deletes(folder);
    for (const FileFindEntry& entry : entriesOf(folder)) {
        if (isFolderToWalk(entry))
            removeSuffixedFiles(entry.path, suffix, shred);
        else if (!entry.isDirectory() && entry.name.size() >= 4 && endsWith(entry.name, suffix))
            effects_->removeFolderEntry(entry, shred, deletes);
    }
}

void Cleaner::removePrefixedFiles(const std::string& folder, const std::string& prefix, bool shred) {
    FolderForDeletes deletes(folder);
    for (const FileFindEntry& entry : entriesOf(folder))
        if (!entry.isDirectory() && entry.name.compare(0, prefix.size(), prefix) == 0)
            effects_->removeFolderEntry(entry, shred, deletes);
}

void Cleaner::removeSignonFiles(const std::string& folder) {
    for (const FileFindEntry& entry : entriesOf(folder)) {
        if (isFolderToWalk(entry))
            removeSignonFiles(entry.path);
        else if (!entry.isDirectory() && isNumberedSignonName(entry.name) && fileExists(entry.path))
            removeFile(entry.path);
    }
}

void Cleaner::appendSubfoldersRecursive(const std::string& folder, FolderList& list) {
    for (const FileFindEntry& entry : entriesOf(folder)) {
        if (!isFolderToWalk(entry)) continue;
        list.push_back(entry.path);
        appendSubfoldersRecursive(entry.path, list);
    }
}

void Cleaner::appendSubfolders(const std::string& folder, FolderList& list) {
    for (const FileFindEntry& entry : entriesOf(folder))
        if (isFolderToWalk(entry)) list.push_back(entry.path);
}

void Cleaner::appendFiles(const std::string& folder, FolderList& list) {
    for (const FileFindEntry& entry : entriesOf(folder))
        if (!entry.isDirectory()) list.push_back(entry.path);
}
