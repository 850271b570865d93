// One in-place edit of a text store: the part of the text a rule picks and what takes its place.
// Positions are byte positions. They are signed so that a rule can compute with "not found" (-1)
// and with differences that come out negative; applySpan refuses whatever falls outside the text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct Span {
    std::int64_t start = 0;
    std::int64_t length = 0;
    std::string replacement; // often empty: the span is only cut
};

// Looks at a file's whole content and picks the span to replace, or nothing to leave it alone.
using SpanRule = std::function<std::optional<Span>(const std::string& text)>;

// The text with the span's bytes replaced, or nothing when the span does not lie within the
// text (negative start or length, or an end past the text's end).
std::optional<std::string> applySpan(const std::string& text, const Span& span);

constexpr std::int64_t kNotFound = -1;

// Position of the first `needle` at or after `from`; kNotFound when there is none or when
// `from` lies outside the text (a negative position, or one past its end).
std::int64_t findFrom(const std::string& text, const std::string& needle, std::int64_t from = 0);
