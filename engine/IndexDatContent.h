// Clearing the "index.dat" container files that Windows keeps in its cache, cookie, history and
// temporary folders. A file in use cannot be removed; its records are then overwritten in place.
// Shared by the Internet Explorer tasks and the temporary-folders task.
#pragma once

#include "engine/Cleaner.h"

// For each folder in order: removes folder\index.dat (shredded when shredding is on) and, when it
// is still there, overwrites everything after its 32-byte header with zeros, up to the size limit
// of the option ie.maxIndexDatSize (megabytes of 1,000,000 bytes); the file keeps its length. A
// file larger than the limit is only partly cleared and the user is told so in a modal box. An
// index.dat that cannot be opened for reading and writing, for instance because it was removed,
// ends the walk: the folders after it are not visited.
void clearIndexDatContent(Cleaner& cleaner, const FolderList& folders);
