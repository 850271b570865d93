// The hosts whose cookies and site data a clean keeps. An entry keeps its own host and every host
// below it ("example.com" keeps "mail.example.com" and ".example.com"), never a host that merely
// ends in the same letters ("badexample.com").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CookieKeepList {
    // Each a host name: lower case, without a leading or trailing dot; no two alike.
    std::vector<std::string> hosts;

    // `host` as a store writes it (any case, a domain cookie's leading dot, a trailing dot).
    bool keeps(std::string_view host) const;
    // The entry that keeps `host`, or nothing.
    const std::string* keptBy(std::string_view host) const;
    bool empty() const { return hosts.empty(); }
    // Adds a host (already made one by keepHostFromInput); false when it is listed already.
    bool add(const std::string& host);
};

// A store's host as the list compares it: lower case, without the leading dot of a domain cookie
// and without a trailing dot.
std::string comparableHost(std::string_view host);

// Whether `host` (after comparableHost) is a host name: labels of letters, digits and hyphens,
// none starting or ending with a hyphen, at most 63 characters each and 253 in all.
bool isHostName(std::string_view host);

// What the user typed or pasted, made an entry: surrounding blanks go, an address is reduced to
// its host ("https://user@Mail.Example.com:8080/inbox?x" gives "mail.example.com"), case and a
// leading or trailing dot do not matter. Nothing, with the reason in `why`, when no host name is
// left.
std::optional<std::string> keepHostFromInput(std::string_view text, std::string& why);

// The keep file's text (UTF-8, one host a line, lines starting with '#' are comments, blank lines
// ignored). A line that is not a host name makes the whole list unusable: `badLine` (from 1) and
// `why` say which and why.
struct CookieKeepParse {
    bool ok = false;
    CookieKeepList list;
    std::size_t badLine = 0;
    std::string why;
};
CookieKeepParse parseCookieKeepText(std::string_view text);

// The file's text for a list: a comment that says what the file is, then one host a line (CRLF).
std::string cookieKeepText(const CookieKeepList& list);
