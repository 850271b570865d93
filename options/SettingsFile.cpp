#include "options/SettingsFile.h"

#include "framework/File.h"
#include "framework/FileReplace.h"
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
    const std::vector<std::uint8_t> bytes = encodeSettings(options);
    DWORD error = ERROR_SUCCESS;
    if (!replaceFileContent(settingsFilePath(options), bytes.data(), static_cast<DWORD>(bytes.size()),
                            error)) {
        showFileError(error);
        return false;
    }
    return true;
}
