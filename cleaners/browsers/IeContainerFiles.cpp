#include "cleaners/browsers/IeContainerFiles.h"

#include "cleaners/browsers/IeRules.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/File.h"
#include "framework/boxes/MessageBoxes.h"

#include <shlobj.h>

#include <cstdint>
#include <vector>

namespace {

const std::int64_t kHeaderSize = 32;
const DWORD kBlockSize = 512;

// Zeros the data after the header block by block; the file keeps its length.
void zeroData(File& file, std::uint64_t limit) {
    std::vector<std::uint8_t> block(kBlockSize);
    const std::vector<std::uint8_t> zeros(kBlockSize, 0);
    for (std::int64_t position = kHeaderSize;; position += kBlockSize) {
        DWORD count = 0;
        if (!file.seek(position) || !file.read(block.data(), kBlockSize, count)) return;
        if (!file.seek(position) || !file.write(zeros.data(), count)) return;
        if (count == 0 || static_cast<std::uint64_t>(position) >= limit) return;
    }
}

// The folder followed by every folder below it, parents before their children; nothing when the
// folder is unresolved.
FolderList withSubfolders(Cleaner& cleaner, const std::string& folder) {
    FolderList folders;
    if (folder.empty()) return folders;
    folders.push_back(folder);
    cleaner.listSubfoldersRecursive(folder, folders);
    return folders;
}

void clearIndexDatContentBelow(Cleaner& cleaner, int csidl) {
    clearIndexDatContent(cleaner, withSubfolders(cleaner, specialFolderPath(csidl)));
}

void append(FolderList& list, const FolderList& more) {
    list.insert(list.end(), more.begin(), more.end());
}

} // namespace

void clearIndexDatContent(Cleaner& cleaner, const FolderList& folders) {
    const std::uint64_t limit = indexDatLimit(cleaner.options().ie.maxIndexDatSize);
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string path = folder + "\\index.dat";
        if (!fileExists(path)) continue;
        cleaner.removeFile(path);

        File file;
        if (!file.openReadWrite(path, File::Share::ReadWrite)) return;
        std::uint64_t length = 0;
        file.length(length);
        zeroData(file, limit);
        if (length > limit)
            ShowMessage(nullptr, "Warning", "", indexDatTooLargeText(path, length), IDI_MESSAGE);
    }
}

void clearIeHistoryIndexDat(Cleaner& cleaner) {
    clearIndexDatContentBelow(cleaner, CSIDL_HISTORY);
}

void clearIeCacheIndexDat(Cleaner& cleaner) {
    clearIndexDatContentBelow(cleaner, CSIDL_INTERNET_CACHE);
}

void clearIeCookiesIndexDat(Cleaner& cleaner) {
    clearIndexDatContentBelow(cleaner, CSIDL_COOKIES);
}

void clearIeDownloads(Cleaner& cleaner) {
    cleaner.removeFileInFolders(
        "index.dat",
        withSubfolders(cleaner, specialFolderPath(CSIDL_APPDATA, "\\Microsoft\\Windows\\IEDownloadHistory")));
}

void deleteIeExtraIndexDatFiles(Cleaner& cleaner) {
    const std::string appData = specialFolderPath(CSIDL_APPDATA);
    if (appData.empty()) return;
    const OptionSet& options = cleaner.options();
    FolderList folders;
    if (options.ie.compatCacheIndexDat)
        append(folders, withSubfolders(cleaner, appData + "\\Microsoft\\Windows\\IECompatCache"));
    if (options.ie.privacIEIndexDat) {
        append(folders, withSubfolders(cleaner, appData + "\\Microsoft\\Windows\\PrivacIE"));
        // Without a "Roaming" component there is no DOM-storage folder to derive, and the
        // application-data folder itself must not be swept for index.dat files.
        append(folders, withSubfolders(cleaner, domStorageFolder(appData)));
    }
    cleaner.removeFileInFolders("index.dat", folders);
}
