#include "engine/guard/FolderGuardCache.h"

#include "engine/guard/FolderGuard.h"
#include "engine/guard/FolderGuardIdentities.h"
#include "engine/guard/WindowsFolderIdentities.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Handle.h"

#include <utility>

namespace {

const wchar_t kUserShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// When the key was last written: a redirection writes its value there.
FILETIME lastWritten(HKEY root, const wchar_t* path) {
    FILETIME written = {};
    RegKey key;
    if (::RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS)
        ::RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, &written);
    return written;
}

} // namespace

FolderGuardCache::FolderGuardCache(std::string programFolder) : programFolder_(std::move(programFolder)) {}

FolderGuardCache::~FolderGuardCache() = default;

bool FolderGuardCache::Source::operator==(const Source& other) const {
    if (drives != other.drives) return false;
    for (int i = 0; i < 4; ++i)
        if (::CompareFileTime(&written[i], &other.written[i]) != 0) return false;
    return true;
}

FolderGuardCache::Source FolderGuardCache::readSource() {
    Source source;
    source.drives = ::GetLogicalDrives();
    source.written[0] = lastWritten(HKEY_CURRENT_USER, kUserShellFolders);
    source.written[1] = lastWritten(HKEY_CURRENT_USER, kShellFolders);
    source.written[2] = lastWritten(HKEY_LOCAL_MACHINE, kUserShellFolders);
    source.written[3] = lastWritten(HKEY_LOCAL_MACHINE, kShellFolders);
    return source;
}

bool FolderGuardCache::unresolvedFolderAppeared() const {
    for (int csidl : guard_->unresolved)
        if (!specialFolderPath(csidl).empty()) return true;
    return false;
}

const FolderGuard& FolderGuardCache::current() {
    const Source source = readSource();
    if (!guard_ || !(source == source_) || unresolvedFolderAppeared()) {
        // Read after the source: a change made while the guard is read is seen next time.
        source_ = source;
        guard_.reset(new FolderGuard(currentFolderGuard(programFolder_)));
    } else {
        readMissingIdentities(*guard_, WindowsFolderIdentities());
    }
    return *guard_;
}
