#include "cleaners/browsers/mozilla/MozillaTextRules.h"

#include <gtest/gtest.h>

namespace {

// The text after the rule, or "unchanged" when it picks nothing.
std::string after(const SpanRule& rule, const std::string& text) {
    const std::optional<Span> span = rule(text);
    if (!span) return "unchanged";
    const std::optional<std::string> edited = applySpan(text, *span);
    return edited ? *edited : "outside the text";
}

const char kHeader[] = "# Mozilla User Preferences\n\n";

} // namespace

TEST(MozillaTextRules, DownloadFolderValuesAreEmptiedAndNothingElse) {
    const struct {
        const char* key;
        std::string text;
        std::string expected; // "unchanged" when the file must stay as it is
    } cases[] = {
        {"browser.download.dir",
         std::string(kHeader) + "user_pref(\"browser.download.dir\", \"C:\\\\Users\\\\me\\\\Downloads\");\n"
                                "user_pref(\"browser.open.dir\", \"C:\\\\Open\");\n",
         std::string(kHeader) + "user_pref(\"browser.download.dir\", \"\");\n"
                                "user_pref(\"browser.open.dir\", \"C:\\\\Open\");\n"},
        {"browser.open.dir", std::string(kHeader) + "user_pref(\"browser.open.dir\", \"C:\\\\Open\");",
         std::string(kHeader) + "user_pref(\"browser.open.dir\", \"\");"},
        // Only the first setting of that name.
        {"browser.open.dir",
         std::string(kHeader) +
             "user_pref(\"browser.open.dir\", \"a\");\nuser_pref(\"browser.open.dir\", \"b\");\n",
         std::string(kHeader) +
             "user_pref(\"browser.open.dir\", \"\");\nuser_pref(\"browser.open.dir\", \"b\");\n"},
        // Already empty: nothing to cut, the file is not rewritten.
        {"browser.download.dir", std::string(kHeader) + "user_pref(\"browser.download.dir\", \"\");\n",
         "unchanged"},
        {"browser.download.dir", std::string(kHeader) + "user_pref(\"browser.other\", \"x\");\n",
         "unchanged"},
        // The key at the very start is not taken, nor a value without its end.
        {"browser.download.dir", "browser.download.dir\", \"x\");", "unchanged"},
        {"browser.download.dir", std::string(kHeader) + "user_pref(\"browser.download.dir\", \"C:\\\\x",
         "unchanged"},
        // A longer name that starts with the key is another setting: without a text value its
        // line would otherwise be cut up to the next text setting's end.
        {"browser.download.lastDir",
         std::string(kHeader) + "user_pref(\"browser.download.lastDir.savePerSite\", false);\n"
                                "user_pref(\"browser.download.useDownloadDir\", true);\n"
                                "user_pref(\"browser.startup.homepage\", \"about:home\");\n",
         "unchanged"},
        {"browser.download.lastDir",
         std::string(kHeader) + "user_pref(\"browser.download.lastDir.savePerSite\", false);\n"
                                "user_pref(\"browser.download.lastDir\", \"D:\\\\Saved\");\n",
         std::string(kHeader) + "user_pref(\"browser.download.lastDir.savePerSite\", false);\n"
                                "user_pref(\"browser.download.lastDir\", \"\");\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(after(downloadFolderRule(c.key), c.text), c.expected) << c.key << " in " << c.text;
}

TEST(MozillaTextRules, UrlBarHistorySequenceIsEmptiedWhereverItStands) {
    const std::string open = "<?xml version=\"1.0\"?>\n<RDF:RDF xmlns:RDF=\"x\">\n";
    const std::string other = "  <RDF:Seq RDF:about=\"chrome://navigator/content/navigator.xul#toolbars\">\n"
                              "    <RDF:li RDF:resource=\"kept\"/>\n  </RDF:Seq>\n";
    const std::string history = "  <RDF:Seq RDF:about=\"nc:urlbar-history\">\n"
                                "    <RDF:li>http://visited.example/</RDF:li>\n  </RDF:Seq>\n";
    const std::string emptied = "  <RDF:Seq RDF:about=\"nc:urlbar-history\"></RDF:Seq>\n";
    const std::string reference =
        "  <RDF:Description RDF:about=\"x\"><NC:child RDF:resource=\"nc:urlbar-history\"/>"
        "</RDF:Description>\n";
    const std::string close = "</RDF:RDF>\n";
    const struct {
        std::string text, expected;
    } cases[] = {
        {open + history + close, open + emptied + close},
        {open + other + history + close, open + other + emptied + close},
        {open + history + other + close, open + emptied + other + close},
        // A mention of the name that is not the sequence's opening tag is passed over.
        {open + other + reference + history + close, open + other + reference + emptied + close},
        {open + other + reference + close, "unchanged"},
        {open + emptied + close, "unchanged"},
        {open + "  <RDF:Seq RDF:about=\"nc:urlbar-history\">\n    <RDF:li>x</RDF:li>\n", "unchanged"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(after(urlBarHistoryRule(), c.text), c.expected) << c.text;
}

TEST(MozillaTextRules, CustomCacheParentIsTakenAsWritten) {
    const std::string marker = "user_pref(\"browser.cache.disk.parent_directory\", \"";
    EXPECT_EQ(customCacheParent(std::string(kHeader) + marker + "D:\\\\Cache Parent\");\n"),
              "D:\\\\Cache Parent");
    EXPECT_EQ(customCacheParent(marker + "\");"), "");
    EXPECT_EQ(customCacheParent(marker + "D:\\\\unterminated"), "");
    const char endsInNul[] = "C:\\\\Users\\\\me\\\\thesis.docx\0\");\n";
    EXPECT_EQ(customCacheParent(marker + std::string(endsInNul, sizeof endsInNul - 1)), "");
    EXPECT_EQ(customCacheParent(marker), "");
    EXPECT_EQ(
        customCacheParent(std::string(kHeader) + "user_pref(\"browser.cache.disk.capacity\", 50000);\n"), "");
    // The space after the comma belongs to the marker.
    EXPECT_EQ(customCacheParent("user_pref(\"browser.cache.disk.parent_directory\",\"D:\\\\x\");"), "");
}
