/*
 * Finds the span that removes one Opera preference line, for use as a text-store edit rule.
 */
#include "cleaners/browsers/opera/OperaPrefsRule.h"

std::optional<Span> operaKeyLineSpan(const std::string& text, const std::string& key) {
    const std::int64_t p = findFrom(text, key);
    if (p <= 0) return std::nullopt;
    const std::int64_t e = findFrom(text, "\n", p);
    if (e == kNotFound) return std::nullopt;
    return Span{p, e - p + 1, ""};
}
