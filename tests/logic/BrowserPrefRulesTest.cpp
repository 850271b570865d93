// The span arithmetic of the preference rules at the ends of the text, where a position one past
// the key's line or a negative length would reach outside it.
#include "cleaners/browsers/opera/OperaPrefsRule.h"
#include "cleaners/browsers/safari/SafariPlistRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RuleCase {
    const char* what;
    std::string text;
    std::optional<Span> expected;
};

void expectSpan(const RuleCase& c, const std::optional<Span>& span) {
    ASSERT_EQ(c.expected.has_value(), span.has_value()) << c.what;
    if (!span) return;
    EXPECT_EQ(c.expected->start, span->start) << c.what;
    EXPECT_EQ(c.expected->length, span->length) << c.what;
    EXPECT_EQ(c.expected->replacement, span->replacement) << c.what;
    EXPECT_TRUE(applySpan(c.text, *span).has_value()) << c.what;
}

} // namespace

TEST(BrowserPrefRules, OperaKeyLineAtTheEndsOfTheText) {
    const std::vector<RuleCase> cases = {
        {"line feed is the last byte", "h\nSave Dir=x\n", Span{2, 11, ""}},
        {"key is the last text", "h\nSave Dir", std::nullopt},
        {"empty text", "", std::nullopt},
        {"only the first occurrence counts", "Save Dir=a\nSave Dir=b\n", std::nullopt},
    };
    for (const RuleCase& c : cases)
        expectSpan(c, operaKeyLineSpan(c.text, "Save Dir"));
}

TEST(BrowserPrefRules, PlistValueAtTheEndsOfTheText) {
    const std::string key = "<key>A</key>";
    const std::vector<RuleCase> cases = {
        {"key is the last text", "x" + key, std::nullopt},
        {"key and its line end are the last text", "x" + key + "\n", std::nullopt},
        {"next key on the very next line", "x" + key + "\n<key>B</key>", std::nullopt},
        {"only the indentation between", "x" + key + "\n\t<key>B</key>", std::nullopt},
        {"one value byte", "x" + key + "\nv\t<key>B</key>", Span{14, 1, "\t<array/>\n"}},
        {"key at the start", key + "\n\t<array/>\n\t<key>B</key>", std::nullopt},
    };
    for (const RuleCase& c : cases)
        expectSpan(c, plistValueSpan(c.text, key, "\t<array/>\n"));
}
