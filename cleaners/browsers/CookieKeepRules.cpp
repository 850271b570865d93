#include "cleaners/browsers/CookieKeepRules.h"

namespace {

// A host as a store writes it is kept when, without one trailing dot, it is the entry or ends in
// "." and the entry (a domain cookie's leading dot included), as CookieKeepList::keeps has it.
// LIKE compares ASCII letters without regard to case, as comparableHost does, and an entry
// (letters, digits, hyphens, dots) holds none of its wildcards. Comparing the host as written
// keeps a large table's delete quick: taking it apart first cost ten times as much.
std::string keptWrittenHostSql(const CookieKeepList& list, const std::string& column) {
    const std::string host = "coalesce(" + column + ",'')";
    std::string kept;
    for (const std::string& entry : list.hosts) {
        if (!kept.empty()) kept += " OR ";
        kept += host + " LIKE '" + entry + "' OR " + host + " LIKE '" + entry + ".' OR " + host +
                " LIKE '%." + entry + "' OR " + host + " LIKE '%." + entry + ".'";
    }
    return kept;
}

// "https_mail.example.com_0" gives "mail.example.com": after the first '_', without the port
// digits and the '_' before them.
std::string identifierHostSql(const std::string& column) {
    const std::string value = "coalesce(" + column + ",'')";
    return "rtrim(rtrim(substr(" + value + ",instr(" + value + ",'_')+1),'0123456789'),'_')";
}

std::string keptHostSql(const CookieKeepList& list, const std::string& host) {
    std::string kept;
    for (const std::string& entry : list.hosts) {
        if (!kept.empty()) kept += " OR ";
        kept += host + "='" + entry + "' OR substr(" + host + ",-" + std::to_string(entry.size() + 1) +
                ")='." + entry + "'";
    }
    return kept;
}

// The key's reversed host ends in a dot when the key is written as Firefox writes it; a key
// without it is kept too, as hostOfReversedOriginKey reads it.
std::string keptReversedKeySql(const CookieKeepList& list, const std::string& key) {
    std::string kept;
    for (const std::string& entry : list.hosts) {
        const std::string reversed(entry.rbegin(), entry.rend());
        const std::string length = std::to_string(reversed.size() + 1);
        if (!kept.empty()) kept += " OR ";
        kept += "substr(" + key + ",1," + length + ") IN ('" + reversed + ".','" + reversed + ":')";
    }
    return kept;
}

std::string unless(const std::string& condition, const std::string& kept) {
    return kept.empty() ? condition : "(" + condition + ") AND NOT (" + kept + ")";
}

} // namespace

std::string notKeptCondition(const CookieKeepList& list, StoredHost form, const std::string& column) {
    switch (form) {
    case StoredHost::Host: {
        const std::string kept = keptWrittenHostSql(list, column);
        return kept.empty() ? "1=1" : "NOT (" + kept + ")";
    }
    case StoredHost::OriginIdentifier: {
        const std::string value = "lower(coalesce(" + column + ",''))";
        const std::string web = "substr(" + value + ",1,5)='http_' OR substr(" + value + ",1,6)='https_'";
        return unless(web, keptHostSql(list, "lower(" + identifierHostSql(column) + ")"));
    }
    case StoredHost::ReversedOriginKey: {
        const std::string key = "lower(coalesce(" + column + ",''))";
        const std::string scheme = "substr(" + key + ",instr(" + key + ",':')+1)";
        const std::string web = "instr(" + key + ",':')>0 AND (substr(" + scheme +
                                ",1,5)='http:' OR substr(" + scheme + ",1,6)='https:')";
        return unless(web, keptReversedKeySql(list, key));
    }
    }
    return "0=1";
}

NetscapeCookieFilter filterNetscapeCookies(std::string_view text, const CookieKeepList& list) {
    NetscapeCookieFilter filter;
    const std::string_view httpOnly = "#HttpOnly_";
    std::string kept;
    bool removed = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        std::string_view cookie = line;
        if (cookie.substr(0, httpOnly.size()) == httpOnly) cookie.remove_prefix(httpOnly.size());
        const std::size_t tab = cookie.find('\t');
        // A comment, a blank line or a line that is no cookie stays as it is.
        if (cookie.empty() || cookie.front() == '#' || tab == std::string_view::npos) {
            kept += line;
            continue;
        }
        const std::string host(cookie.substr(0, tab));
        ++filter.cookiesByHost[host];
        if (list.keeps(host))
            kept += line;
        else
            removed = true;
    }
    if (removed) filter.text = std::move(kept);
    return filter;
}
