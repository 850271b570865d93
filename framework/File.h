// A binary file on a UTF-8 path. Every call reports success and keeps GetLastError's code.
#pragma once

#include "framework/Handle.h"

#include <cstdint>
#include <string>

// The most a whole-file read takes in: the 32-bit program's address space is 2 GB in pieces, and
// an edited text is held twice. Every profile, preference or settings file of a real user is far
// smaller; a larger one is handled as unreadable.
const std::uint64_t kMaxWholeFileBytes = 32 * 1024 * 1024;

class File {
  public:
    // Whether other openers may read and write the file while it is open here.
    enum class Share { Exclusive, ReadWrite };

    File() = default;
    File(File&&) = default;
    File& operator=(File&&) = default;

    bool openRead(const std::string& path, Share share = Share::ReadWrite);
    // Opens an existing file only; never creates one.
    bool openReadWrite(const std::string& path, Share share = Share::Exclusive);
    // Creates the file, or empties it when it exists, for reading and writing.
    bool create(const std::string& path);
    // Opens the file for reading and writing, creating it when missing; `existed` says which.
    // Others may still read it meanwhile.
    bool openOrCreate(const std::string& path, bool& existed);

    // bytesRead is 0 at the end of the file.
    bool read(void* buffer, DWORD size, DWORD& bytesRead);
    enum class WholeRead { read, tooLarge, failed };
    // From the current position to the end, at most kMaxWholeFileBytes; `content` is left empty
    // unless the result is `read`.
    WholeRead readWhole(std::string& content);
    // Succeeds only when every byte was written.
    bool write(const void* data, DWORD size);
    bool seek(std::int64_t offset, DWORD origin = FILE_BEGIN);
    bool length(std::uint64_t& size);
    // Ends the file at the current position.
    bool truncate();
    bool flush();
    // The number of names (hard links) the open file has; false when it cannot be asked.
    bool nameCount(DWORD& names);
    void close();

    bool isOpen() const { return handle_.valid(); }
    DWORD lastError() const { return lastError_; }

  private:
    bool open(const std::string& path, DWORD access, DWORD share, DWORD disposition);
    bool succeeded(BOOL result);

    FileHandle handle_;
    DWORD lastError_ = ERROR_SUCCESS;
};
