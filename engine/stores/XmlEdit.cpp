#include "engine/stores/XmlEdit.h"

#include <cstring>

namespace {

struct Cut {
    std::size_t begin, end;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameEnd(char c) {
    return isSpace(c) || c == '/' || c == '>';
}

// Where the markup that starts at `at` ends (one past it); npos when it is never closed.
std::size_t skipPast(const std::string& text, std::size_t at, const char* closing) {
    const std::size_t found = text.find(closing, at);
    return found == std::string::npos ? found : found + std::strlen(closing);
}

// One past the '>' of the tag that starts at `at`, quotes honoured; npos when it is never closed.
std::size_t tagEnd(const std::string& text, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            return std::string::npos;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string::npos;
}

// The element with its indentation and line ending when nothing else shares its line.
Cut withItsLine(const std::string& text, Cut cut) {
    std::size_t begin = cut.begin;
    while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t'))
        --begin;
    if (begin > 0 && text[begin - 1] != '\n') return cut;
    std::size_t end = cut.end;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') return {begin, end + 1};
    return end == text.size() ? Cut{begin, end} : cut;
}

bool isTarget(const std::vector<XmlPath>& parents, const std::vector<std::string>& open) {
    for (const XmlPath& path : parents)
        if (path == open) return true;
    return false;
}

} // namespace

TextEdit removeXmlChildren(const std::string& text, const std::vector<XmlPath>& parents) {
    if (text.find('\0') != std::string::npos) return TextEdit();
    std::vector<std::string> open;
    std::vector<Cut> cuts;
    std::size_t childStart = 0; // where the child being cut began
    std::size_t childDepth = 0; // the depth of that child, 0 when none is being cut
    bool rootSeen = false;
    std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; // a byte-order mark

    while (at < text.size()) {
        const bool insideTarget = childDepth == 0 && !open.empty() && isTarget(parents, open);
        if (text[at] != '<') {
            if (!isSpace(text[at])) {
                // Text goes only inside an element, and never between the children that go.
                if (open.empty() || insideTarget) return TextEdit();
            }
            ++at;
            continue;
        }
        std::size_t end = std::string::npos;
        if (text.compare(at, 4, "<!--") == 0) {
            if (insideTarget) return TextEdit();
            end = skipPast(text, at + 4, "-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            if (open.empty() || insideTarget) return TextEdit();
            end = skipPast(text, at + 9, "]]>");
        } else if (text.compare(at, 2, "<?") == 0) {
            if (!open.empty()) return TextEdit();
            end = skipPast(text, at + 2, "?>");
        } else if (text.compare(at, 2, "<!") == 0) {
            if (!open.empty() || rootSeen) return TextEdit();
            end = tagEnd(text, at);
        } else if (text.compare(at, 2, "</") == 0) {
            end = tagEnd(text, at);
            if (end == std::string::npos || open.empty()) return TextEdit();
            std::size_t nameEnd = at + 2;
            while (nameEnd < end - 1 && !isSpace(text[nameEnd]))
                ++nameEnd;
            if (text.compare(at + 2, nameEnd - at - 2, open.back()) != 0 ||
                open.back().size() != nameEnd - at - 2)
                return TextEdit();
            open.pop_back();
            if (childDepth != 0 && open.size() + 1 == childDepth) {
                cuts.push_back({childStart, end});
                childDepth = 0;
            }
        } else {
            end = tagEnd(text, at);
            if (end == std::string::npos) return TextEdit();
            std::size_t nameEnd = at + 1;
            while (nameEnd < end && !isNameEnd(text[nameEnd]))
                ++nameEnd;
            if (nameEnd == at + 1) return TextEdit();
            if (open.empty() && rootSeen) return TextEdit(); // a second root
            const bool selfClosing = text[end - 2] == '/';
            if (insideTarget) {
                childStart = at;
                childDepth = open.size() + 1;
            }
            rootSeen = true;
            if (selfClosing) {
                if (insideTarget) {
                    cuts.push_back({at, end});
                    childDepth = 0;
                }
            } else {
                open.push_back(text.substr(at + 1, nameEnd - at - 1));
            }
        }
        if (end == std::string::npos) return TextEdit();
        at = end;
    }
    if (!open.empty() || !rootSeen) return TextEdit();

    TextEdit edit;
    edit.readable = true;
    edit.removed = cuts.size();
    std::size_t kept = 0;
    for (const Cut& element : cuts) {
        const Cut cut = withItsLine(text, element);
        edit.bytes.append(text, kept, cut.begin - kept);
        kept = cut.end;
    }
    edit.bytes.append(text, kept, std::string::npos);
    return edit;
}
