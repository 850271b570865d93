#include "engine/stores/CookieEntryHost.h"

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

std::optional<std::string_view> cookieEntryHost(std::string_view sourceUrl) {
    if (!startsWithNoCase(sourceUrl, "cookie:")) return std::nullopt;
    std::string_view rest = sourceUrl.substr(7);
    const std::size_t at = rest.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    rest = rest.substr(at + 1);
    const std::string_view host = rest.substr(0, rest.find('/'));
    if (host.empty()) return std::nullopt;
    return host;
}

bool keepsCookieEntry(const CookieKeepList* keep, std::string_view sourceUrl) {
    if (!keep || keep->empty()) return false;
    const std::optional<std::string_view> host = cookieEntryHost(sourceUrl);
    return !host || keep->keeps(*host);
}
