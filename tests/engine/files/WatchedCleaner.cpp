#include "tests/engine/files/WatchedCleaner.h"

bool WatchedEffects::writePassChunk(File& file, const std::uint8_t* data, DWORD size) {
    log.push_back(std::to_string(size));
    if (!passStarted_ && size > 0) written.push_back(data[0]);
    passStarted_ = true;
    const bool ok = !failWrites && SystemEffects::writePassChunk(file, data, size);
    if (stopAfterChunks > 0 && --stopAfterChunks == 0) options().stopRequested = 1;
    if (afterChunk) afterChunk();
    return ok;
}

bool WatchedEffects::readPassChunk(File& file, std::uint8_t* buffer, DWORD size, DWORD& got) {
    if (!failReads) return SystemEffects::readPassChunk(file, buffer, size, got);
    got = 0;
    return false;
}

bool WatchedEffects::endPass(File& file) {
    log.push_back("end of pass");
    passStarted_ = false;
    return SystemEffects::endPass(file);
}

bool WatchedEffects::renameShreddedFile(const std::string& from, const std::string& to) {
    renames.push_back(from + " -> " + to + (refuseRenames ? " (refused)" : ""));
    std::uint64_t size = ~std::uint64_t(0);
    {
        File file; // closed before the rename, which an open handle would refuse
        if (file.openRead(from)) file.length(size);
    }
    sizesAtRename.push_back(size);
    return !refuseRenames && SystemEffects::renameShreddedFile(from, to);
}

void shreddingOptions(OptionSet& options) {
    options.resetToDefaults();
    options.shredder.shred = 1;
}
