#include "engine/stores/SpanRule.h"

#include <gtest/gtest.h>

#include <limits>

TEST(SpanRule, ApplySpanReplacesExactlyTheSpan) {
    const struct {
        const char* text;
        std::int64_t start, length;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"abcdef", 2, 2, "", "abef"},           // cut in the middle
        {"abcdef", 0, 3, "", "def"},            // at the start
        {"abcdef", 3, 3, "", "abc"},            // up to the end
        {"abcdef", 0, 6, "", ""},               // all of it
        {"abcdef", 1, 1, "XYZ", "aXYZcdef"},    // longer replacement
        {"abcdef", 1, 4, "X", "aXf"},           // shorter replacement
        {"abcdef", 6, 0, "gh", "abcdefgh"},     // insertion at the end
        {"abcdef", 0, 0, "", "abcdef"},         // empty span
        {"", 0, 0, "x", "x"},                   // empty text
        {"a\r\n\xE4\xFC\nb", 1, 4, "", "a\nb"}, // bytes, not characters
    };
    for (const auto& c : cases) {
        const auto result = applySpan(c.text, {c.start, c.length, c.replacement});
        ASSERT_TRUE(result) << c.text << " " << c.start << "+" << c.length;
        EXPECT_EQ(*result, c.expected) << c.text << " " << c.start << "+" << c.length;
    }
}

TEST(SpanRule, ApplySpanRefusesASpanOutsideTheText) {
    constexpr auto huge = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t start, length;
    } cases[] = {
        {-1, 1}, {-1, 0}, {0, -1},   {3, -2},   {7, 0},       {6, 1},
        {4, 3},  {0, 7},  {huge, 0}, {1, huge}, {huge, huge}, {std::numeric_limits<std::int64_t>::min(), 1},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(applySpan("abcdef", {c.start, c.length, "x"})) << c.start << "+" << c.length;
}

TEST(SpanRule, FindFromReportsNotFoundDistinctly) {
    const std::string text = "key=1\nkey=2\n";
    const struct {
        const char* needle;
        std::int64_t from, expected;
    } cases[] = {
        {"key", 0, 0},                                // a match at 0 is a position, not "not found"
        {"key", 1, 6},                                // the first match at or after `from`
        {"key", 6, 6},         {"key", 7, kNotFound}, // none after `from`
        {"\n", 11, 11},                               // the last byte
        {"\n", 12, kNotFound},                        // at the end
        {"k", 13, kNotFound},                         // past the end
        {"k", -1, kNotFound},                         // before the start
        {"kex", 0, kNotFound}, {"key=2\n!", 0, kNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findFrom(text, c.needle, c.from), c.expected) << c.needle << " from " << c.from;
}
