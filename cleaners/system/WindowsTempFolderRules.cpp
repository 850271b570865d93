#include "cleaners/system/WindowsTempFolderRules.h"

namespace {

// The position of the last backslash when it is not the first character, otherwise npos: a folder
// such as "\History" has no parent to put a Temp folder in.
std::size_t lastComponentStart(const std::string& folder) {
    const std::size_t at = folder.rfind('\\');
    return at != std::string::npos && at > 0 ? at : std::string::npos;
}

} // namespace

std::string tempBesideHistory(const std::string& historyFolder) {
    const std::size_t at = lastComponentStart(historyFolder);
    if (at == std::string::npos || historyFolder.compare(at, std::string::npos, "\\History") != 0) return {};
    return historyFolder.substr(0, at) + "\\Temp";
}

std::string tempInLocalAppData(const std::string& localAppDataFolder) {
    const std::size_t at = lastComponentStart(localAppDataFolder);
    if (at == std::string::npos) return {};
    const std::string last = localAppDataFolder.substr(at);
    if (last != "\\Local" && last != "\\Application Data") return {};
    return localAppDataFolder + "\\Temp";
}
