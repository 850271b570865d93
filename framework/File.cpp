#include "framework/File.h"

#include "framework/FileFacts.h"
#include "framework/LiteralPath.h"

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
    return succeeded(handleNameCount(handle_.get(), names));
}

void File::close() {
    handle_.reset();
}

bool File::succeeded(BOOL result) {
    lastError_ = result ? ERROR_SUCCESS : ::GetLastError();
    return result != FALSE;
}
