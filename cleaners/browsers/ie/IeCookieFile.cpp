#include "cleaners/browsers/ie/IeCookieFile.h"

namespace {

const int kRecordLines = 9;
const int kHostLine = 2;

// One line without its end (a line feed, after a carriage return or not); `at` moves past it.
// False when no line end is left.
bool nextLine(std::string_view bytes, std::size_t& at, std::string_view& line) {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) return false;
    line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    return true;
}

} // namespace

CookieFileFilter filterIeCookieFile(std::string_view bytes, const CookieKeepList& keep) {
    CookieFileFilter result;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t start = at;
        std::string_view line, hostAndPath;
        for (int i = 0; i < kRecordLines; ++i) {
            // A record the browser wrote last may lack the final line feed.
            if (!nextLine(bytes, at, line)) {
                if (i != kRecordLines - 1 || bytes.substr(at) != "*") return CookieFileFilter();
                line = "*";
                at = bytes.size();
            }
            if (i == kHostLine) hostAndPath = line;
        }
        if (line != "*") return CookieFileFilter();
        const std::string host(hostAndPath.substr(0, hostAndPath.find('/')));
        if (host.empty()) return CookieFileFilter();
        const bool kept = keep.keeps(host);
        result.count(host, kept);
        if (kept) result.filtered.append(bytes.substr(start, at - start));
    }
    result.readable = true;
    return result;
}
