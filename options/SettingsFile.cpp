#include "options/SettingsFile.h"

#include "framework/Handle.h"
#include "framework/Utf8.h"
#include "options/FileErrorCause.h"
#include "options/SettingsCodec.h"
#include "pages/MessageBoxes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Larger than any settings file this program writes; a bigger file is not read whole.
constexpr DWORD kMaxSettingsFileSize = 1 << 20;

void showFileError(DWORD win32Error) {
    char text[64];
    std::snprintf(text, sizeof text, "File open error %d", static_cast<int>(fileErrorCause(win32Error)));
    ShowMessage(nullptr, "Error", "", text, IDI_MESSAGE);
}

void showWrongSettings() {
    ShowMessage(nullptr, "Error", "", "Wrong settings.dat", IDI_MESSAGE);
}

// Reads up to the limit; false with the error code on a failed read.
bool readWholeFile(HANDLE file, std::vector<std::uint8_t>& bytes, DWORD& error) {
    bytes.clear();
    std::uint8_t chunk[4096];
    for (;;) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(
            std::min<std::size_t>(sizeof chunk, kMaxSettingsFileSize - bytes.size()));
        if (want == 0) return true;
        if (!::ReadFile(file, chunk, want, &got, nullptr)) {
            error = ::GetLastError();
            return false;
        }
        if (got == 0) return true;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

bool writeAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
    DWORD written = 0;
    return ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && ::FlushFileBuffers(file);
}

} // namespace

std::string settingsFilePath(const OptionSet& options) {
    return options.programFolder + "\\settings.dat";
}

bool loadSettings(OptionSet& options) {
    const std::wstring path = widen(settingsFilePath(options));
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        options.resetToDefaults();
        return false;
    }
    options.resetRunState();

    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    std::vector<std::uint8_t> bytes;
    DWORD error = 0;
    if (!file) error = ::GetLastError();
    if (!file || !readWholeFile(file.get(), bytes, error)) {
        showFileError(error);
        options.resetToDefaults();
        return false;
    }
    file.reset();

    if (decodeSettings(bytes.data(), bytes.size(), options) != SettingsDecodeResult::ok) {
        showWrongSettings();
        options.resetToDefaults();
        return false;
    }
    return true;
}

bool saveSettings(OptionSet& options) {
    const std::wstring path = widen(settingsFilePath(options));
    const std::wstring temporary = path + L".tmp";
    const std::vector<std::uint8_t> bytes = encodeSettings(options);

    // A read-only settings.dat (or a folder of that name) is not to be replaced. Windows refuses
    // such a replace by itself; Wine's MoveFileEx does not, so ask first.
    const DWORD existing = ::GetFileAttributesW(path.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        showFileError(ERROR_ACCESS_DENIED);
        return false;
    }

    FileHandle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        showFileError(::GetLastError());
        return false;
    }
    const bool written = writeAll(file.get(), bytes);
    const DWORD writeError = ::GetLastError();
    file.reset();
    if (!written || !::MoveFileExW(temporary.c_str(), path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = written ? ::GetLastError() : writeError;
        ::DeleteFileW(temporary.c_str());
        showFileError(error);
        return false;
    }
    return true;
}
