#include "options/SettingsFile.h"

#include "framework/File.h"
#include "framework/Utf8.h"
#include "framework/FileErrorCause.h"
#include "options/SettingsCodec.h"
#include "framework/boxes/MessageBoxes.h"

#include <vector>

namespace {

void showFileError(DWORD win32Error) {
    ShowMessage(nullptr, "Error", "", fileOpenErrorText(win32Error), IDI_MESSAGE);
}

void showWrongSettings() {
    ShowMessage(nullptr, "Error", "", "Wrong settings.dat", IDI_MESSAGE);
}

} // namespace

std::string settingsFilePath(const OptionSet& options) {
    return options.programFolder + "\\settings.dat";
}

SettingsRead readSettings(OptionSet& options, unsigned long& error) {
    error = 0;
    const std::string path = settingsFilePath(options);
    if (::GetFileAttributesW(widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        options.resetToDefaults();
        return SettingsRead::missing;
    }
    options.resetRunState();

    File file;
    std::string bytes;
    const File::WholeRead read = file.openRead(path) ? file.readWhole(bytes) : File::WholeRead::failed;
    if (read == File::WholeRead::failed) {
        error = file.lastError();
        options.resetToDefaults();
        return SettingsRead::unreadable;
    }
    file.close();

    // A file too large to read whole is none this program wrote.
    if (read == File::WholeRead::tooLarge ||
        decodeSettings(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), options) !=
            SettingsDecodeResult::ok) {
        options.resetToDefaults();
        return SettingsRead::wrong;
    }
    return SettingsRead::loaded;
}

bool loadSettings(OptionSet& options) {
    unsigned long error = 0;
    switch (readSettings(options, error)) {
    case SettingsRead::loaded:
        return true;
    case SettingsRead::unreadable:
        showFileError(error);
        break;
    case SettingsRead::wrong:
        showWrongSettings();
        break;
    case SettingsRead::missing:
        break;
    }
    return false;
}

bool saveSettings(OptionSet& options) {
    const std::wstring path = widen(settingsFilePath(options));
    const std::wstring temporary = path + L".tmp";
    const std::vector<std::uint8_t> bytes = encodeSettings(options);

    // A read-only settings.dat (or a folder of that name) is not to be replaced. Windows refuses
    // such a replace by itself; Wine's MoveFileEx does not, so ask first.
    const DWORD existing = ::GetFileAttributesW(path.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        showFileError(ERROR_ACCESS_DENIED);
        return false;
    }

    File file;
    if (!file.create(narrow(temporary))) {
        showFileError(file.lastError());
        return false;
    }
    const bool written = file.write(bytes.data(), static_cast<DWORD>(bytes.size())) && file.flush();
    const DWORD writeError = file.lastError();
    file.close();
    if (!written ||
        !::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = written ? ::GetLastError() : writeError;
        ::DeleteFileW(temporary.c_str());
        showFileError(error);
        return false;
    }
    return true;
}
