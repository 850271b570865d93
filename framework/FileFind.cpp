#include "framework/FileFind.h"

#include "framework/Utf8.h"

#include <cwchar>

FileFind::FileFind(const std::string& folder) : folder_(folder) {
    if (folder_.empty()) return;
    handle_.reset(::FindFirstFileW(widen(folder_ + "\\*.*").c_str(), &data_));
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
