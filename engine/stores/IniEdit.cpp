#include "engine/stores/IniEdit.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

enum class LineKind { blank, header, entry, broken };

struct Line {
    std::size_t begin, end; // the whole line with its ending
    LineKind kind;
    std::string name; // the section of a header, the key of an entry
};

Line readLine(const std::string& text, std::size_t begin) {
    const std::size_t newline = text.find('\n', begin);
    const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
    std::size_t contentEnd = newline == std::string::npos ? text.size() : newline;
    if (contentEnd > begin && text[contentEnd - 1] == '\r') --contentEnd;
    std::size_t contentBegin = begin;
    if (begin == 0 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) contentBegin = 3;
    const std::string content = trimmed(text.substr(contentBegin, contentEnd - contentBegin));
    if (content.empty() || content[0] == ';' || content[0] == '#') return {begin, end, LineKind::blank, {}};
    if (content[0] == '[') {
        if (content.back() != ']' || content.size() < 3) return {begin, end, LineKind::broken, {}};
        return {begin, end, LineKind::header, trimmed(content.substr(1, content.size() - 2))};
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string::npos || equals == 0) return {begin, end, LineKind::broken, {}};
    return {begin, end, LineKind::entry, trimmed(content.substr(0, equals))};
}

bool isTarget(const std::vector<IniTarget>& targets, const std::string& section, const std::string& key) {
    for (const IniTarget& target : targets)
        if (sameName(target.section, section) && sameName(target.key, key)) return true;
    return false;
}

} // namespace

TextEdit removeIniEntries(const std::string& text, const std::vector<IniTarget>& targets) {
    TextEdit edit;
    if (text.find('\0') != std::string::npos) return edit;
    std::string kept;
    kept.reserve(text.size());
    std::string section = "General";
    bool sectionGoes = false;
    for (std::size_t at = 0; at < text.size();) {
        const Line line = readLine(text, at);
        at = line.end;
        if (line.kind == LineKind::broken) return TextEdit();
        if (line.kind == LineKind::header) {
            section = line.name;
            sectionGoes = isTarget(targets, section, std::string());
        }
        const bool goes = sectionGoes || (line.kind == LineKind::entry && !line.name.empty() &&
                                          isTarget(targets, section, line.name));
        if (!goes) {
            kept.append(text, line.begin, line.end - line.begin);
            continue;
        }
        // A byte-order mark belongs to the file, not to the first line.
        if (line.begin == 0 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) kept.append(text, 0, 3);
        if (line.kind != LineKind::blank) ++edit.removed;
    }
    edit.readable = true;
    edit.bytes = std::move(kept);
    return edit;
}
