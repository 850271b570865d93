#include "engine/platform/Shell.h"

#include <shellapi.h>
#include <shlobj.h>

HRESULT emptyRecycleBin() {
    return ::SHEmptyRecycleBinW(nullptr, nullptr, SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
}

void clearRecentDocuments() {
    ::SHAddToRecentDocs(SHARD_PATHW, nullptr);
}
