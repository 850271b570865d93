#include "cleaners/browsers/safari/SafariPlistRule.h"

std::optional<Span> plistValueSpan(const std::string& text, const std::string& key,
                                   const std::string& emptyValue) {
    const std::int64_t p = findFrom(text, key);
    if (p <= 0) return std::nullopt;
    // Past the key and the one character that ends its line.
    const std::int64_t s = p + static_cast<std::int64_t>(key.size()) + 1;
    const std::int64_t e = findFrom(text, "<key>", s);
    if (e <= 0) return std::nullopt;
    const std::int64_t length = e - s - 1;
    if (length <= 0) return std::nullopt;
    return Span{s, length, emptyValue};
}
