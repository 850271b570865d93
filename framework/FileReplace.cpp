#include "framework/FileReplace.h"

#include "framework/FaultPoint.h"
#include "framework/File.h"
#include "framework/Handle.h"
#include "framework/Utf8.h"

namespace {

// The new content under its temporary name, complete on the disk; false with the error otherwise.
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
    bool written = false;
    if (faultPoint("replace.write", narrow(target))) {
        // A full disk: part of the content went, the rest did not.
        file.write(data, size / 2);
        error = ERROR_DISK_FULL;
    } else {
        written = file.write(data, size) && file.flush();
        error = file.lastError();
    }
    file.close();
    if (!written) ::DeleteFileW(temporary.c_str());
    faultPoint("replace.written", narrow(target));
    return written;
}

bool moveOver(const std::wstring& from, const std::wstring& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The file's identity, when it can be opened to ask (without reading or writing it).
bool fileIdentity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& information) {
    const FileHandle file(::CreateFileW(path.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return file.valid() && ::GetFileInformationByHandle(file.get(), &information);
}

} // namespace

bool sameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION first = {}, second = {};
    return fileIdentity(widen(a), first) && fileIdentity(widen(b), second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

std::string replacementPath(const std::string& path) {
    return path + ".tmp";
}

bool replaceFileContent(const std::string& path, const void* data, DWORD size, DWORD& error) {
    const std::wstring target = widen(path);
    const std::wstring temporary = widen(replacementPath(path));
    if (!writeTemporary(target, temporary, data, size, error)) return false;
    if (!moveOver(temporary, target)) {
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
    const std::wstring temporary = widen(replacementPath(path));
    const std::wstring old = widen(oldPath);
    if (!writeTemporary(target, temporary, data, size, error)) return false;
    ::DeleteFileW(old.c_str());
    if (::CreateHardLinkW(old.c_str(), target.c_str(), nullptr)) {
        faultPoint("replace.linked", path);
        // One rename: the name holds the old content until it holds the new.
        if (!moveOver(temporary, target)) {
            error = ::GetLastError();
            ::DeleteFileW(old.c_str());
            ::DeleteFileW(temporary.c_str());
            return false;
        }
    } else if (!::ReplaceFileW(target.c_str(), temporary.c_str(), old.c_str(), REPLACEFILE_WRITE_THROUGH,
                               nullptr, nullptr)) {
        // No second names on this file system: the file moves to the old name and the new content
        // follows it, a moment apart (finishInterruptedReplace mends a cut between the two).
        error = ::GetLastError();
        // Moved away, but the new content could not follow: the old content goes back.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) moveOver(old, target);
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    faultPoint("replace.swapped", path);
    error = ERROR_SUCCESS;
    return true;
}

SetAsideLeftover finishInterruptedReplace(const std::string& path, const std::string& oldPath) {
    const std::wstring target = widen(path);
    const std::wstring old = widen(oldPath);
    // What was being written is written again, from the file as it is now.
    ::DeleteFileW(widen(replacementPath(path)).c_str());
    const DWORD oldAttributes = ::GetFileAttributesW(old.c_str());
    if (oldAttributes == INVALID_FILE_ATTRIBUTES) return SetAsideLeftover::none;
    // Nothing this program leaves is a folder or a link: such a thing is someone else's.
    if (oldAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return SetAsideLeftover::notFinished;
    }
    if (::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND) return SetAsideLeftover::notFinished;
        return ::MoveFileExW(old.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)
                   ? SetAsideLeftover::putBack
                   : SetAsideLeftover::notFinished;
    }
    if (sameFile(path, oldPath))
        return ::DeleteFileW(old.c_str()) ? SetAsideLeftover::secondName : SetAsideLeftover::notFinished;
    return SetAsideLeftover::oldContent;
}
