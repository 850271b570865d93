#include "engine/stores/SpanRule.h"

std::optional<std::string> applySpan(const std::string& text, const Span& span) {
    const auto size = static_cast<std::int64_t>(text.size());
    // Compared as start <= size and length <= size - start so that huge values cannot overflow.
    if (span.start < 0 || span.length < 0 || span.start > size || span.length > size - span.start)
        return std::nullopt;
    std::string result;
    result.reserve(text.size() - static_cast<std::size_t>(span.length) + span.replacement.size());
    result.append(text, 0, static_cast<std::size_t>(span.start));
    result.append(span.replacement);
    result.append(text, static_cast<std::size_t>(span.start + span.length), std::string::npos);
    return result;
}

std::int64_t findFrom(const std::string& text, const std::string& needle, std::int64_t from) {
    if (from < 0 || from > static_cast<std::int64_t>(text.size())) return kNotFound;
    const std::size_t found = text.find(needle, static_cast<std::size_t>(from));
    return found == std::string::npos ? kNotFound : static_cast<std::int64_t>(found);
}
