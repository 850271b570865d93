#include "framework/File.h"

#include "framework/LiteralPath.h"
#include "framework/Utf8.h"

namespace {

DWORD shareMode(File::Share share) {
    return share == File::Share::ReadWrite ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
}

} // namespace

bool File::openRead(const std::string& path, Share share) {
    return open(path, GENERIC_READ, shareMode(share), OPEN_EXISTING);
}

bool File::openReadWrite(const std::string& path, Share share) {
    return open(path, GENERIC_READ | GENERIC_WRITE, shareMode(share), OPEN_EXISTING);
}

bool File::create(const std::string& path) {
    return open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
}

bool File::open(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    close();
    handle_.reset(::CreateFileW(literalPath(path).c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    return succeeded(handle_.valid());
}

bool File::openOrCreate(const std::string& path, bool& existed) {
    // CreateFile leaves ERROR_ALREADY_EXISTS behind when it opened a file that was there.
    existed = open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS) &&
              ::GetLastError() == ERROR_ALREADY_EXISTS;
    return isOpen();
}

bool File::read(void* buffer, DWORD size, DWORD& bytesRead) {
    bytesRead = 0;
    return succeeded(::ReadFile(handle_.get(), buffer, size, &bytesRead, nullptr));
}

File::WholeRead File::readWhole(std::string& content) {
    content.clear();
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!read(chunk, sizeof chunk, got)) {
            content.clear();
            return WholeRead::failed;
        }
        if (got == 0) return WholeRead::read;
        if (content.size() + got > kMaxWholeFileBytes) {
            content.clear();
            content.shrink_to_fit();
            return WholeRead::tooLarge;
        }
        content.append(chunk, got);
    }
}

bool File::write(const void* data, DWORD size) {
    DWORD written = 0;
    if (!succeeded(::WriteFile(handle_.get(), data, size, &written, nullptr))) return false;
    if (written == size) return true;
    lastError_ = ERROR_WRITE_FAULT;
    return false;
}

bool File::seek(std::int64_t offset, DWORD origin) {
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    return succeeded(::SetFilePointerEx(handle_.get(), distance, nullptr, origin));
}

bool File::length(std::uint64_t& size) {
    LARGE_INTEGER value = {};
    const bool ok = succeeded(::GetFileSizeEx(handle_.get(), &value));
    size = ok ? static_cast<std::uint64_t>(value.QuadPart) : 0;
    return ok;
}

bool File::truncate() {
    return succeeded(::SetEndOfFile(handle_.get()));
}

bool File::flush() {
    return succeeded(::FlushFileBuffers(handle_.get()));
}

bool File::nameCount(DWORD& names) {
    BY_HANDLE_FILE_INFORMATION information = {};
    const bool ok = succeeded(::GetFileInformationByHandle(handle_.get(), &information));
    names = ok ? information.nNumberOfLinks : 0;
    return ok;
}

void File::close() {
    handle_.reset();
}

bool File::succeeded(BOOL result) {
    lastError_ = result ? ERROR_SUCCESS : ::GetLastError();
    return result != FALSE;
}

bool replaceFileWhole(const std::string& path, const std::string& bytes, DWORD& error) {
    const std::wstring target = widen(path);
    const std::wstring temporary = target + L".tmp";
    // Windows refuses to replace a read-only file by itself; Wine's MoveFileEx does not, so ask first.
    const DWORD existing = ::GetFileAttributesW(target.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        error = ERROR_ACCESS_DENIED;
        return false;
    }
    // A file left under the temporary name may be a second name of another file, or a link:
    // emptying it would destroy what that holds. Deleting takes away this name only.
    ::DeleteFileW(temporary.c_str());
    File file;
    if (!file.create(narrow(temporary))) {
        error = file.lastError();
        return false;
    }
    const bool written = file.write(bytes.data(), static_cast<DWORD>(bytes.size())) && file.flush();
    error = file.lastError();
    file.close();
    if (!written || !::MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (written) error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    error = ERROR_SUCCESS;
    return true;
}
