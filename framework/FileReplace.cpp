#include "framework/FileReplace.h"

#include "framework/File.h"
#include "framework/Utf8.h"

bool replaceFileContent(const std::string& path, const void* data, DWORD size, DWORD& error) {
    const std::wstring wide = widen(path);
    const std::wstring temporary = wide + L".tmp";
    // Windows refuses to replace a read-only file by itself; Wine's MoveFileEx does not, so ask first.
    const DWORD existing = ::GetFileAttributesW(wide.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        error = ERROR_ACCESS_DENIED;
        return false;
    }
    File file;
    if (!file.create(narrow(temporary))) {
        error = file.lastError();
        return false;
    }
    const bool written = file.write(data, size) && file.flush();
    const DWORD writeError = file.lastError();
    file.close();
    if (!written ||
        !::MoveFileExW(temporary.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = written ? ::GetLastError() : writeError;
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    error = ERROR_SUCCESS;
    return true;
}
