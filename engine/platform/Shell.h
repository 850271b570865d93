// Shell-wide histories.
#pragma once

#include <windows.h>

#include <cstdint>

// Empties the Recycle Bin of every drive, without confirmation, progress window or sound.
HRESULT emptyRecycleBin();
// Clears the shell's list of recent documents.
void clearRecentDocuments();
// The number of items in the Recycle Bins of every drive and their size; false when the shell
// cannot tell.
bool queryRecycleBin(std::uint64_t& items, std::uint64_t& bytes);
