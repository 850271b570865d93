#include "engine/platform/Shell.h"

#include <shellapi.h>
#include <shlobj.h>

HRESULT emptyRecycleBin() {
    return ::SHEmptyRecycleBinW(nullptr, nullptr, SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
}

void clearRecentDocuments() {
    ::SHAddToRecentDocs(SHARD_PATHW, nullptr);
}

bool queryRecycleBin(std::uint64_t& items, std::uint64_t& bytes) {
    SHQUERYRBINFO info = {};
    info.cbSize = sizeof info;
    if (FAILED(::SHQueryRecycleBinW(nullptr, &info))) return false;
    items = static_cast<std::uint64_t>(info.i64NumItems);
    bytes = static_cast<std::uint64_t>(info.i64Size);
    return true;
}
