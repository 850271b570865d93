#include "framework/FileFind.h"

#include "framework/LiteralPath.h"
#include "framework/Utf8.h"

#include <atomic>
#include <cwchar>

namespace {

// From Windows 7 on, a listing can leave out the short names and fetch entries in large batches.
// Older systems refuse both with ERROR_INVALID_PARAMETER; from then on the plain listing is used.
const FINDEX_INFO_LEVELS kFindInfoBasic = static_cast<FINDEX_INFO_LEVELS>(1);
const DWORD kFindLargeFetch = 2;
std::atomic<bool> fastListingRefused{false};

HANDLE findFirst(const std::wstring& pattern, WIN32_FIND_DATAW& data) {
    if (!fastListingRefused) {
        const HANDLE handle = ::FindFirstFileExW(pattern.c_str(), kFindInfoBasic, &data,
                                                 FindExSearchNameMatch, nullptr, kFindLargeFetch);
        if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_INVALID_PARAMETER) return handle;
        fastListingRefused = true;
    }
    return ::FindFirstFileW(pattern.c_str(), &data);
}

// "\\?\" at the start is the literal-path prefix, not a wildcard.
bool isListableFolder(const std::string& folder) {
    if (folder.empty() || folder.find('\0') != std::string::npos) return false;
    const std::size_t start = folder.compare(0, 4, "\\\\?\\") == 0 ? 4 : 0;
    return folder.find_first_of("*?<>\"", start) == std::string::npos;
}

} // namespace

FileFind::FileFind(const std::string& folder) : folder_(folder) {
    if (!isListableFolder(folder_)) return;
    handle_.reset(findFirst(literalPath(folder_ + "\\*.*"), data_));
    pending_ = handle_.valid();
}

bool FileFind::next(FileFindEntry& entry) {
    while (pending_ || (handle_.valid() && ::FindNextFileW(handle_.get(), &data_))) {
        pending_ = false;
        if (std::wcscmp(data_.cFileName, L".") == 0 || std::wcscmp(data_.cFileName, L"..") == 0) continue;
        entry.name = narrow(data_.cFileName);
        entry.path = folder_ + "\\" + entry.name;
        entry.attributes = data_.dwFileAttributes;
        entry.size = (static_cast<std::uint64_t>(data_.nFileSizeHigh) << 32) | data_.nFileSizeLow;
        return true;
    }
    handle_.reset();
    return false;
}
