#include "help/VersionFile.h"
#include "options/PlainText.h"

#include <tuple>

namespace {

// The non-empty pieces of text between separators.
std::vector<std::string> pieces(const std::string& text, char separator) {
    std::vector<std::string> result;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// Wraps like a 16-bit store of the whole number, without ever overflowing on the way.
std::uint16_t leadingNumber(const std::string& piece) {
    std::uint16_t value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') break;
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
    }
    return value;
}

// "7.9", "8", "10.0": digits and dots, a digit first. The line of a page that is no version file
// ("margin:0;padding:0") names none.
bool isVersionText(const std::string& field) {
    if (field.empty() || field[0] < '0' || field[0] > '9') return false;
    return field.find_first_not_of("0123456789.") == std::string::npos;
}

} // namespace

bool operator<(const Version& a, const Version& b) {
    return std::tie(a.major, a.minor) < std::tie(b.major, b.minor);
}

bool operator==(const Version& a, const Version& b) {
    return a.major == b.major && a.minor == b.minor;
}

Version parseVersion(const std::string& text) {
    const std::vector<std::string> parts = pieces(text, '.');
    Version version;
    if (!parts.empty()) version.major = leadingNumber(parts[0]);
    if (parts.size() > 1) version.minor = leadingNumber(parts[1]);
    return version;
}

bool parseVersionFile(const std::string& body, VersionFile& file) {
    const size_t newsEnd = body.find("\n\n");
    if (newsEnd == std::string::npos) return false;
    file.news = trimmed(body.substr(0, newsEnd));
    file.lines.clear();
    for (const std::string& line : pieces(body.substr(newsEnd + 2), '\n')) {
        const std::vector<std::string> fields = pieces(line, ';');
        if (fields.size() < 2 || !isVersionText(fields[0]) || !isVersionText(fields[1])) continue;
        file.lines.push_back(
            {parseVersion(fields[0]), parseVersion(fields[1]), fields.size() > 2 ? fields[2] : ""});
    }
    return true;
}
