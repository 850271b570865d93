// A cleaner whose overwrite passes are recorded: the size of every chunk written and the end of
// every pass, and which can ask for a stop after a given number of chunks.
#pragma once

#include "engine/run/Cleaner.h"

#include <functional>
#include <string>
#include <vector>

// The system's effects, with the shredder's passes and renames watched.
class WatchedEffects : public SystemEffects {
  public:
    using SystemEffects::SystemEffects;

    std::vector<std::string> log;      // "4096", "1808", ..., "end of pass"
    std::vector<std::uint8_t> written; // the first byte of each pass's first chunk
    int stopAfterChunks = -1;          // sets stopRequested once this many chunks are written
    // Each rename of a shredded file: "from -> to", with " (refused)" when refuseRenames is set and
    // the rename was not made.
    std::vector<std::string> renames;
    std::vector<std::uint64_t> sizesAtRename; // the file's length when it was renamed
    bool refuseRenames = false;
    bool failWrites = false;          // every chunk written fails, as on a full or failing disk
    bool failReads = false;           // every chunk a verification reads fails
    std::function<void()> afterChunk; // called after each chunk is written

  protected:
    bool writePassChunk(File& file, const std::uint8_t* data, DWORD size) override;
    bool endPass(File& file) override;
    bool renameShreddedFile(const std::string& from, const std::string& to) override;
    bool readPassChunk(File& file, std::uint8_t* buffer, DWORD size, DWORD& got) override;

  private:
    bool passStarted_ = false;
};

class WatchedCleaner : public Cleaner {
  public:
    explicit WatchedCleaner(OptionSet& options) : WatchedCleaner(options, new WatchedEffects(options)) {}

    WatchedEffects& watched; // its system effects

  private:
    WatchedCleaner(OptionSet& options, WatchedEffects* effects)
        : Cleaner(options, std::unique_ptr<SystemEffects>(effects)), watched(*effects) {}
};

// An option set with the defaults and shredding on.
void shreddingOptions(OptionSet& options);
