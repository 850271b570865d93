#include "options/CookieKeepList.h"

#include "options/PlainText.h"

#include <algorithm>

namespace {

const std::size_t kMaxHostLength = 253;
const std::size_t kMaxLabelLength = 63;

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isLabel(std::string_view label) {
    if (label.empty() || label.size() > kMaxLabelLength) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    return std::all_of(label.begin(), label.end(), [](char c) { return isLetterOrDigit(c) || c == '-'; });
}

// Why `host` (after comparableHost) is no host name; empty when it is one.
std::string whyNotHost(std::string_view host) {
    if (host.empty()) return "No host name was given.";
    for (const char c : host)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "A host name holds no control characters.";
    for (const char c : host)
        if (static_cast<unsigned char>(c) >= 0x80)
            return "Write an international host name in its xn-- form, as the browser's address shows it.";
    if (!isHostName(host))
        return "\"" + std::string(host) +
               "\" is not a host name: use letters, digits, hyphens and dots, such as "
               "example.com.";
    return {};
}

// The host part of an address: after "scheme://" and "user@", before the path, query or port.
std::string_view hostOfAddress(std::string_view text) {
    const std::size_t scheme = text.find("://");
    if (scheme != std::string_view::npos) text.remove_prefix(scheme + 3);
    text = text.substr(0, text.find_first_of("/?#\\"));
    const std::size_t user = text.rfind('@');
    if (user != std::string_view::npos) text.remove_prefix(user + 1);
    const std::size_t port = text.rfind(':');
    if (port != std::string_view::npos && port + 1 < text.size() &&
        text.find_first_not_of("0123456789", port + 1) == std::string_view::npos)
        text = text.substr(0, port);
    return text;
}

} // namespace

std::string comparableHost(std::string_view host) {
    if (!host.empty() && host.front() == '.') host.remove_prefix(1);
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    return lowerAscii(host);
}

bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostLength) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        if (!isLabel(
                host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

const std::string* CookieKeepList::keptBy(std::string_view host) const {
    const std::string wanted = comparableHost(host);
    for (const std::string& entry : hosts) {
        if (wanted == entry) return &entry;
        if (wanted.size() > entry.size() &&
            wanted.compare(wanted.size() - entry.size(), entry.size(), entry) == 0 &&
            wanted[wanted.size() - entry.size() - 1] == '.')
            return &entry;
    }
    return nullptr;
}

bool CookieKeepList::keeps(std::string_view host) const {
    return keptBy(host) != nullptr;
}

bool CookieKeepList::add(const std::string& host) {
    if (std::find(hosts.begin(), hosts.end(), host) != hosts.end()) return false;
    hosts.push_back(host);
    return true;
}

std::optional<std::string> keepHostFromInput(std::string_view text, std::string& why) {
    const std::string host = comparableHost(hostOfAddress(trimmedBlanks(text)));
    why = whyNotHost(host);
    if (!why.empty()) return std::nullopt;
    return host;
}

CookieKeepParse parseCookieKeepText(std::string_view text) {
    CookieKeepParse parse;
    const std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmedBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::string host = comparableHost(line);
        const std::string why = whyNotHost(host);
        if (!why.empty()) {
            parse.badLine = number;
            parse.why = why;
            parse.list.hosts.clear();
            return parse;
        }
        parse.list.add(host);
    }
    parse.ok = true;
    return parse;
}

std::string cookieKeepText(const CookieKeepList& list) {
    std::string text =
        "# Cookies to keep: the cookies and site data of these hosts, and of every host below\r\n"
        "# them, stay when cookies are cleared. One host a line.\r\n";
    for (const std::string& host : list.hosts)
        text += host + "\r\n";
    return text;
}
