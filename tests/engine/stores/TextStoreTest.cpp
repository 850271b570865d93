/*
 * Checks editTextStore, which reads a whole file, passes its text to a SpanRule and, when the rule
 * picks a span (start, length, replacement text), writes the file back with that span replaced.
 * The cases cover shrinking, growing, inserting and emptying edits; rules that pick nothing or a
 * span outside the text, which must leave the file unwritten; files that cannot be opened for
 * writing, where the rule must not even run; a file its owner holds with write sharing; and a path
 * outside ASCII.
 */
#include "engine/stores/StoreScrub.h"
#include "framework/Utf8.h"
#include "tests/engine/stores/StoreTestFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Zero bytes, bytes above 127 and CR LF line ends: the content must reach the rule as it is.
const std::string kContent = std::string("// prefs\r\nuser_pref(\"dir\", \"C:\\\\Dok\xFC"
                                         "mente\");\r\n") +
                             std::string("\0\x01\xFF", 3) + "[typed]\nurl1=a\nurl2=b\n[next]\n";

// The rule ignores the text it is given and returns the same span on every call.
SpanRule fixedSpan(Span span) {
    return [span](const std::string&) { return std::optional<Span>(span); };
}

// Applying span to content must give expected; what only labels the failure messages.
struct EditCase {
    const char* what;
    std::string content;
    Span span;
    std::string expected;
};

} // namespace

TEST(TextStore, WritesTheEditedTextAndEndsTheFileThere) {
    // For "shorter", {10, 8, ""} drops bytes 10 to 17, so the result is the first 10 bytes
    // followed by everything from byte 18 on.
    const std::vector<EditCase> cases = {
        {"shorter", kContent, {10, 8, ""}, kContent.substr(0, 10) + kContent.substr(18)},
        {"cut to the end",
         kContent,
         {5, static_cast<std::int64_t>(kContent.size()) - 5, ""},
         kContent.substr(0, 5)},
        {"all of it", kContent, {0, static_cast<std::int64_t>(kContent.size()), ""}, ""},
        {"longer",
         kContent,
         {2, 1, std::string(5000, 'x')},
         kContent.substr(0, 2) + std::string(5000, 'x') + kContent.substr(3)},
        {"insertion",
         kContent,
         {3, 0, "\t<array/>\n"},
         kContent.substr(0, 3) + "\t<array/>\n" + kContent.substr(3)},
        {"empty file", "", {0, 0, "abc"}, "abc"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const std::wstring path = folder.wide() + L"\\prefs.js";
        writeTestFile(path, c.content);
        std::string seen;
        // Records the text the rule receives so it can be compared with the exact bytes written.
        const SpanRule rule = [&](const std::string& text) {
            seen = text;
            return std::optional<Span>(c.span);
        };
        EXPECT_TRUE(editTextStore(narrow(path), rule)) << c.what;
        EXPECT_EQ(seen, c.content) << c.what;
        const std::string written = readTestFile(path);
        // Comparing sizes first makes a file left longer than the edit, with old bytes past its
        // new end, fail as a plain size difference.
        EXPECT_EQ(written.size(), c.expected.size()) << c.what;
        EXPECT_EQ(written, c.expected) << c.what;
    }
}

TEST(TextStore, NothingPickedLeavesTheFileUnwritten) {
    // Each rule picks nothing usable: for example start 5 with a length equal to the whole text
    // would end 5 bytes past the end.
    const struct {
        const char* what;
        SpanRule rule;
    } cases[] = {
        {"no span", [](const std::string&) { return std::optional<Span>(); }},
        {"start before the text", fixedSpan({-1, 2, ""})},
        {"end past the text", fixedSpan({5, static_cast<std::int64_t>(kContent.size()), ""})},
        {"negative length", fixedSpan({5, -3, "x"})},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const std::wstring path = folder.wide() + L"\\localstore.rdf";
        writeTestFile(path, kContent);
        ageTestFile(path);
        const FILETIME before = lastWriteTime(path);
        // Picking nothing still counts as success, so the call returns true while the last-write
        // time must stay unchanged.
        EXPECT_TRUE(editTextStore(narrow(path), c.rule)) << c.what;
        EXPECT_EQ(readTestFile(path), kContent) << c.what;
        const FILETIME after = lastWriteTime(path);
        EXPECT_EQ(::CompareFileTime(&before, &after), 0) << c.what << ": the file was written";
    }
}

TEST(TextStore, FalseWhenTheFileCannotBeOpenedForWriting) {
    ScratchFolder folder;
    // Every failure below must come before the file is read, so the rule never runs.
    bool ruleRan = false;
    const SpanRule rule = [&](const std::string&) {
        ruleRan = true;
        return std::optional<Span>(Span{0, 1, "x"});
    };

    const std::wstring missing = folder.wide() + L"\\config.xml";
    EXPECT_FALSE(editTextStore(narrow(missing), rule));
    // Opening for the edit must not create the file when it is missing.
    EXPECT_FALSE(pathExists(missing)) << "a missing file must not be created";

    EXPECT_FALSE(editTextStore(folder.utf8(), rule)) << "a folder";

    // Held by a program that lets others read but not write.
    const std::wstring held = folder.wide() + L"\\Config.ini";
    writeTestFile(held, kContent);
    // Sharing only reading refuses any other handle that asks to write, so the edit cannot open
    // the file.
    const HANDLE owner = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(owner, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(editTextStore(narrow(held), rule)) << "sharing violation";
    ::CloseHandle(owner);
    EXPECT_EQ(readTestFile(held), kContent);

    EXPECT_FALSE(ruleRan);
}

TEST(TextStore, EditsAFileItsProgramHoldsOpenForReadingAndWriting) {
    ScratchFolder folder;
    const std::wstring path = folder.wide() + L"\\prefs.js";
    writeTestFile(path, "0123456789");
    // The owner shares both reading and writing, so the edit's own open is allowed; removing 6
    // bytes from byte 2 of "0123456789" leaves "0189".
    const HANDLE owner =
        ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(owner, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(editTextStore(narrow(path), fixedSpan({2, 6, ""})));
    ::CloseHandle(owner);
    EXPECT_EQ(readTestFile(path), "0189");
}

TEST(TextStore, EditsAFileOnANonAsciiPath) {
    ScratchFolder scratch;
    const std::wstring folder = scratch.wide() + L"\\" + kNonAsciiName;
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring path = folder + L"\\" + kNonAsciiName + L".plist";
    writeTestFile(path, kContent);
    EXPECT_TRUE(editTextStore(narrow(path), fixedSpan({0, 10, ""})));
    EXPECT_EQ(readTestFile(path), kContent.substr(10));
    // The folder holds only the edited file under its exact name, so the name reached the file
    // system unchanged.
    EXPECT_EQ(folderListing(folder), std::wstring(kNonAsciiName) + L".plist|");
}
