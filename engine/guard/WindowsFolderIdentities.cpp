#include "engine/guard/WindowsFolderIdentities.h"

#include "framework/Handle.h"
#include "framework/LiteralPath.h"
#include "framework/Utf8.h"

#include <windows.h>

#include <vector>

namespace {

// ntdll's own declarations, looked up at run time: the SDK's are for drivers.
struct IoStatusBlock {
    union {
        LONG status;
        void* pointer;
    };
    ULONG_PTR information;
};
using QueryInformationFile = LONG(WINAPI*)(HANDLE, IoStatusBlock*, void*, ULONG, int);
const int kFileNameInformation = 9;

QueryInformationFile queryInformationFile() {
    static const QueryInformationFile query = reinterpret_cast<QueryInformationFile>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile")));
    return query;
}

// The file's path on its volume, "\Users\me\Documents": the name the file system gave the open
// file, after every junction, link and mount point on the way.
std::string pathOnVolume(HANDLE file) {
    const QueryInformationFile query = queryInformationFile();
    if (!query) return std::string();
    // A length and up to 32767 characters.
    std::vector<ULONG> buffer((sizeof(ULONG) + 32768 * sizeof(wchar_t)) / sizeof(ULONG) + 1);
    IoStatusBlock status = {};
    const ULONG size = static_cast<ULONG>(buffer.size() * sizeof(ULONG));
    if (query(file, &status, buffer.data(), size, kFileNameInformation) < 0) return std::string();
    const ULONG bytes = buffer[0];
    if (bytes > size - sizeof(ULONG)) return std::string();
    const wchar_t* name = reinterpret_cast<const wchar_t*>(buffer.data() + 1);
    return comparablePathOnVolume(narrow(std::wstring(name, bytes / sizeof(wchar_t))));
}

} // namespace

FolderIdentity WindowsFolderIdentities::identify(const std::string& path) const {
    FolderIdentity identity;
    // No FILE_FLAG_OPEN_REPARSE_POINT: it is the folder at the end of every link that a walk from
    // this path would empty. Literal, as the walks open what they list: a long path is read too.
    FileHandle file(::CreateFileW(literalPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        identity.state = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                             ? FolderIdentity::State::kAbsent
                             : FolderIdentity::State::kUnreadable;
        return identity;
    }
    BY_HANDLE_FILE_INFORMATION information = {};
    identity.state = FolderIdentity::State::kUnreadable;
    if (!::GetFileInformationByHandle(file.get(), &information)) return identity;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index =
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    identity.pathOnVolume = pathOnVolume(file.get());
    if (!identity.pathOnVolume.empty()) identity.state = FolderIdentity::State::kRead;
    return identity;
}
