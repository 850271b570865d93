#include "engine/IndexDatContent.h"

#include "engine/platform/FileSystem.h"
#include "pages/MessageBoxes.h"

#include <cstdint>
#include <string>

namespace {

const std::uint64_t kHeaderSize = 32;
const DWORD kBlockSize = 512;
const std::uint64_t kBytesPerMegabyte = 1000000;

// Zeros every block from the header on while the block starts below the limit; the block that
// starts at or beyond it is still cleared, so at most one block past the limit is written.
void zeroAfterHeader(File& file, std::uint64_t limit) {
    std::uint8_t block[kBlockSize];
    const std::uint8_t zeros[kBlockSize] = {};
    for (std::uint64_t position = kHeaderSize;; position += kBlockSize) {
        DWORD got = 0;
        if (!file.seek(static_cast<std::int64_t>(position)) || !file.read(block, kBlockSize, got) || got == 0)
            return;
        if (!file.seek(static_cast<std::int64_t>(position))) return;
        file.write(zeros, got);
        if (position >= limit) return;
    }
}

} // namespace

void clearIndexDatContent(Cleaner& cleaner, const FolderList& folders) {
    const std::uint64_t limit = static_cast<std::uint64_t>(cleaner.options().ie.maxIndexDatSize) * kBytesPerMegabyte;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue; // an unresolved folder: "\index.dat" would be at the drive's root
        const std::string path = folder + "\\index.dat";
        if (!fileExists(path)) continue;
        cleaner.removeFile(path);
        File file;
        if (!file.openReadWrite(path, File::Share::ReadWrite)) return;
        std::uint64_t length = 0;
        file.length(length);
        zeroAfterHeader(file, limit);
        if (length > limit)
            ShowMessage(nullptr, "Warning", "",
                        path + " is too large (" + std::to_string(length / kBytesPerMegabyte) +
                            "MB), only part of it has been cleaned. "
                            "You can change 'Max index.dat file size for clearing' in program Settings or you can "
                            "use 'Delete index.dat' feature",
                        IDI_MESSAGE);
    }
}
