// Shell-wide histories.
#pragma once

#include <windows.h>

// Empties the Recycle Bin of every drive, without confirmation, progress window or sound.
HRESULT emptyRecycleBin();
// Clears the shell's list of recent documents.
void clearRecentDocuments();
