// What a cookies task keeps of a store for the keep list (options/CookieKeepList.h): the SQL
// condition that picks the rows of hosts not kept, and the filtering of the Netscape cookie text.
#pragma once

#include "options/CookieKeepList.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// How a store writes the host a row belongs to.
enum class StoredHost {
    // A cookie's host as written (any case, a domain cookie's leading dot, a trailing dot).
    Host,
    // A Chromium origin identifier, "https_mail.example.com_0": web origins (http, https) only.
    OriginIdentifier,
    // Firefox's DOM storage key, the reversed host and scheme and port, "moc.elpmaxe.:https:443":
    // web origins only.
    ReversedOriginKey,
};

// The condition (the text after WHERE) that picks the rows whose `column` names a host that
// `list` does not keep; for the origin forms, only rows of web origins, so that the browser's
// extensions keep theirs. It matches CookieKeepList::keeps and the origin readers of
// SiteOriginNames.h. The list's entries are checked host names, the only text written into the
// SQL; `column` is the caller's fixed column name.
std::string notKeptCondition(const CookieKeepList& list, StoredHost form, const std::string& column);

// The Netscape cookie file ("cookies.txt"): tab-separated lines, the host first; a line starting
// with "#HttpOnly_" is a cookie too, other lines starting with '#' are comments.
struct NetscapeCookieFilter {
    // Every line but the cookies of hosts not kept, each byte for byte with its line end; nothing
    // when no line goes.
    std::optional<std::string> text;
    // The cookies of each host as the file writes it.
    std::map<std::string, std::uint64_t> cookiesByHost;
};
NetscapeCookieFilter filterNetscapeCookies(std::string_view text, const CookieKeepList& list);
