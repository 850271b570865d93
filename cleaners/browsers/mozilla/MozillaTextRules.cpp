#include "cleaners/browsers/mozilla/MozillaTextRules.h"

#include "engine/guard/FolderGuardRules.h"

namespace {

// Position of the first `key` that stands as a whole quoted name. A bare search would also find
// "browser.download.lastDir" inside "browser.download.lastDir.savePerSite", a setting without a
// text value: the cut would then run from that name to the end of the next text setting, taking
// whole lines of other settings with it.
std::int64_t findQuotedName(const std::string& text, const std::string& key) {
    const std::int64_t length = static_cast<std::int64_t>(key.size());
    for (std::int64_t p = findFrom(text, key); p != kNotFound; p = findFrom(text, key, p + 1)) {
        const std::int64_t after = p + length;
        if (p > 0 && text[p - 1] == '"' && after < static_cast<std::int64_t>(text.size()) &&
            text[after] == '"')
            return p;
    }
    return kNotFound;
}

} // namespace

const std::vector<std::string>& downloadFolderKeys() {
    static const std::vector<std::string> keys = {"browser.download.dir", "browser.download.lastDir",
                                                  "browser.open.dir"};
    return keys;
}

SpanRule downloadFolderRule(const std::string& key) {
    return [key](const std::string& text) -> std::optional<Span> {
        const std::int64_t p = findQuotedName(text, key);
        if (p <= 0) return std::nullopt;
        // Past the name's closing quote and the comma: the value's opening quote.
        const std::int64_t q = findFrom(text, "\"", p + static_cast<std::int64_t>(key.size()) + 1);
        if (q == kNotFound) return std::nullopt;
        const std::int64_t r = findFrom(text, "\");", q + 1);
        if (r <= 0 || r - q - 1 <= 0) return std::nullopt;
        return Span{q + 1, r - q - 1, {}};
    };
}

SpanRule urlBarHistoryRule() {
    return [](const std::string& text) -> std::optional<Span> {
        // The name as the sequence's opening tag ends with it; a mention elsewhere (a reference
        // that closes with "/>") would put the cut before the tag and take other elements along.
        const std::int64_t p = findFrom(text, "nc:urlbar-history\">");
        if (p <= 0) return std::nullopt;
        const std::int64_t s = p + 19;
        const std::int64_t e = findFrom(text, "</RDF:Seq>", s);
        if (e == kNotFound || e - s <= 0) return std::nullopt;
        return Span{s, e - s, {}};
    };
}

std::string customCacheParent(const std::string& prefsText) {
    static const std::string marker = "user_pref(\"browser.cache.disk.parent_directory\", \"";
    const std::int64_t a = findFrom(prefsText, marker);
    if (a == kNotFound) return std::string();
    const std::int64_t start = a + static_cast<std::int64_t>(marker.size());
    const std::int64_t b = findFrom(prefsText, "\"", start);
    if (b == kNotFound) return std::string();
    const std::string parent =
        prefsText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(b - start));
    return isPlainPathText(parent) ? parent : std::string();
}
