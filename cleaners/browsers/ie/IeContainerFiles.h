// Internet Explorer's "index.dat" container files: cleared in place where Windows holds them open,
// deleted where it does not.
#pragma once

#include "engine/run/Cleaner.h"

// For each folder in order: removes its "index.dat" and, when the file is still there (in use),
// overwrites everything after its 32-byte header with zeros, up to and including the first
// 512-byte block that starts at or beyond the limit (ie.maxIndexDatSize); a longer file brings up
// a warning. A file that cannot be opened, also because it was removed, ends the list.
void clearIndexDatContent(Cleaner& cleaner, const FolderList& folders);

void clearIeHistoryIndexDat(Cleaner& cleaner);
void clearIeCacheIndexDat(Cleaner& cleaner);
void clearIeCookiesIndexDat(Cleaner& cleaner);
// The download list.
void clearIeDownloads(Cleaner& cleaner);
// Deletes the compatibility-cache, PrivacIE and DOM-storage "index.dat" files, as its two options
// say.
void deleteIeExtraIndexDatFiles(Cleaner& cleaner);
