#include "framework/FileReplace.h"

#include "framework/File.h"
#include "framework/Utf8.h"

namespace {

// The new content under "<path>.tmp", complete on the disk; false with the error otherwise.
bool writeTemporary(const std::wstring& target, const std::wstring& temporary, const void* data, DWORD size,
                    DWORD& error) {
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
    const bool written = file.write(data, size) && file.flush();
    error = file.lastError();
    file.close();
    if (!written) ::DeleteFileW(temporary.c_str());
    return written;
}

} // namespace

bool replaceFileContent(const std::string& path, const void* data, DWORD size, DWORD& error) {
    const std::wstring target = widen(path);
    const std::wstring temporary = target + L".tmp";
    if (!writeTemporary(target, temporary, data, size, error)) return false;
    if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    error = ERROR_SUCCESS;
    return true;
}

bool replaceFileContentKeepingOld(const std::string& path, const void* data, DWORD size,
                                  const std::string& oldPath, DWORD& error) {
    const std::wstring target = widen(path);
    const std::wstring temporary = target + L".tmp";
    const std::wstring old = widen(oldPath);
    if (!writeTemporary(target, temporary, data, size, error)) return false;
    // The file moves to the old name and the new content takes its place: at every moment one of
    // the two holds the name.
    ::DeleteFileW(old.c_str());
    if (!::ReplaceFileW(target.c_str(), temporary.c_str(), old.c_str(), REPLACEFILE_WRITE_THROUGH, nullptr,
                        nullptr)) {
        error = ::GetLastError();
        // Moved away, but the new content could not follow: the old content goes back.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            ::MoveFileExW(old.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    error = ERROR_SUCCESS;
    return true;
}
