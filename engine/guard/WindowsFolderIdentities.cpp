#include "engine/guard/WindowsFolderIdentities.h"

#include "framework/FileFacts.h"
#include "framework/Handle.h"
#include "framework/LiteralPath.h"
#include "framework/Utf8.h"

#include <windows.h>

namespace {

// No FILE_FLAG_OPEN_REPARSE_POINT: it is the folder at the end of every link that a walk from this
// path would empty. Literal, as the walks open what they list: a long path is read too.
HANDLE openFolder(const std::string& path) {
    return ::CreateFileW(literalPath(path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Opened again when it is needed, and only believed of the same folder.
bool readVolumeSerial(const std::string& path, std::uint64_t index, std::uint32_t& serial) {
    FileHandle file(openFolder(path));
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!file || !::GetFileInformationByHandle(file.get(), &information)) return false;
    const std::uint64_t reached =
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    serial = information.dwVolumeSerialNumber;
    return reached == index;
}

} // namespace

FolderIdentity WindowsFolderIdentities::identify(const std::string& path) const {
    FolderIdentity identity;
    FileHandle file(openFolder(path));
    if (!file) {
        const DWORD error = ::GetLastError();
        identity.state = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                             ? FolderIdentity::State::kAbsent
                             : FolderIdentity::State::kUnreadable;
        return identity;
    }
    identity.state = FolderIdentity::State::kUnreadable;
    std::wstring onVolume;
    if (!handleFileIndex(file.get(), identity.index) || !handlePathOnVolume(file.get(), onVolume) ||
        onVolume.empty())
        return identity;
    identity.pathOnVolume = comparablePathOnVolume(narrow(onVolume));
    const std::uint64_t index = identity.index;
    identity.readVolume = [path, index](std::uint32_t& serial) {
        return readVolumeSerial(path, index, serial);
    };
    identity.state = FolderIdentity::State::kRead;
    return identity;
}
