#include "cleaners/browsers/SiteOriginNames.h"

#include "options/PlainText.h"

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// After the web scheme's prefix ("https+++", "https_", ...), or nothing for another scheme.
std::optional<std::string_view> afterWebScheme(std::string_view name, std::string_view http,
                                               std::string_view https) {
    if (startsWith(name, https)) return name.substr(https.size());
    if (startsWith(name, http)) return name.substr(http.size());
    return std::nullopt;
}

std::optional<std::string> nonEmpty(std::string_view host) {
    if (host.empty()) return std::nullopt;
    return lowerAscii(host);
}

} // namespace

std::optional<std::string> hostOfFirefoxOriginFolder(std::string_view name) {
    const std::string lower = lowerAscii(name);
    std::optional<std::string_view> rest = afterWebScheme(lower, "http+++", "https+++");
    if (!rest) return std::nullopt;
    std::string_view host = rest->substr(0, rest->find('^')); // the origin's attributes
    const std::size_t port = host.rfind('+');
    if (port != std::string_view::npos && allDigits(host.substr(port + 1))) host = host.substr(0, port);
    return nonEmpty(host);
}

std::optional<std::string> hostOfChromiumOrigin(std::string_view name) {
    std::string lower = lowerAscii(name);
    for (std::string_view suffix : {".indexeddb.leveldb", ".indexeddb.blob"})
        if (endsWith(lower, suffix)) lower.resize(lower.size() - suffix.size());
    std::optional<std::string_view> rest = afterWebScheme(lower, "http_", "https_");
    if (!rest) return std::nullopt;
    const std::size_t port = rest->rfind('_');
    if (port == std::string_view::npos || !allDigits(rest->substr(port + 1))) return std::nullopt;
    return nonEmpty(rest->substr(0, port));
}

std::optional<std::string> hostOfReversedOriginKey(std::string_view key) {
    const std::string lower = lowerAscii(key);
    const std::size_t colon = lower.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string_view scheme = std::string_view(lower).substr(colon + 1);
    if (!startsWith(scheme, "http:") && !startsWith(scheme, "https:")) return std::nullopt;
    std::string reversed = lower.substr(0, colon);
    if (!reversed.empty() && reversed.back() == '.') reversed.pop_back();
    return nonEmpty(std::string(reversed.rbegin(), reversed.rend()));
}
