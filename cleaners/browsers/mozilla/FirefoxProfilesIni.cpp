#include "cleaners/browsers/mozilla/FirefoxProfilesIni.h"

#include "engine/guard/FolderGuardRules.h"
#include "options/PlainText.h"

#include <algorithm>
#include <cstddef>

namespace {

bool startsWithDriveOrShare(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || path.compare(0, 2, "\\\\") == 0;
}

struct Section {
    bool isProfile = false;
    std::string path;
    std::string isRelative;
};

void addProfile(const Section& section, std::vector<ProfilesIniEntry>& entries) {
    if (!section.isProfile || section.path.empty() || !isPlainPathText(section.path)) return;
    const bool relative =
        section.isRelative.empty() ? !startsWithDriveOrShare(section.path) : section.isRelative != "0";
    entries.push_back({section.path, relative});
}

} // namespace

std::vector<ProfilesIniEntry> parseProfilesIni(const std::string& text) {
    std::vector<ProfilesIniEntry> entries;
    Section section;
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            addProfile(section, entries);
            section = Section();
            const std::size_t close = line.find(']');
            section.isProfile = close != std::string::npos && line.compare(1, 7, "Profile") == 0;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (key == "Path") {
            section.path = value;
            std::replace(section.path.begin(), section.path.end(), '/', '\\');
        } else if (key == "IsRelative") {
            section.isRelative = value;
        }
    }
    addProfile(section, entries);
    return entries;
}

std::string profileFolderBelow(const std::string& base, const std::string& relativePath) {
    std::string path = relativePath;
    std::replace(path.begin(), path.end(), '/', '\\');
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    if (base.empty() || path.empty() || path[0] == '\\' || path.find(':') != std::string::npos)
        return std::string();
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = trimmed(path.substr(start, end - start));
        if (component.empty() || component == "." || component == "..") return std::string();
        start = end + 1;
    }
    return base + "\\" + path;
}
