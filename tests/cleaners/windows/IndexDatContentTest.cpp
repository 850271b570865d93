#include "engine/IndexDatContent.h"

#include "framework/Utf8.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

namespace {

// A file of the given length whose bytes all differ from zero.
std::string pattern(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

HANDLE holdLikeWindows(const std::wstring& path) {
    return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
}

} // namespace

// With a limit of one megabyte a file of 2,000,000 bytes is zeroed from byte 32 up to the end of
// the first block that starts at or beyond the limit (1,000,480 + 512), keeps its length, and the
// user is told. A file in use does not end the walk: the next folder's file is removed.
TEST(IndexDatContent, AFileInUseIsClearedUpToTheLimitWithAWarning) {
    ScratchFolder root;
    makeTree(root.wide(), {L"big\\", L"small\\", L"small\\index.dat", L"tiny\\", L"untouched\\",
                           L"untouched\\index.dat"});
    const std::wstring big = root.wide() + L"\\big\\index.dat";
    const std::wstring tiny = root.wide() + L"\\tiny\\index.dat";
    const std::string original = pattern(2000000);
    writeTestFile(big, original);
    writeTestFile(tiny, pattern(32));
    const HANDLE bigInUse = holdLikeWindows(big);
    const HANDLE tinyInUse = holdLikeWindows(tiny);
    ASSERT_NE(INVALID_HANDLE_VALUE, bigInUse);
    ASSERT_NE(INVALID_HANDLE_VALUE, tinyInUse);

    OptionSet options;
    options.resetToDefaults();
    options.ie.maxIndexDatSize = 1;
    Cleaner cleaner(options);
    std::vector<SeenBox> boxes;
    {
        BoxAnswerer answerer(Answer::button, IDOK);
        clearIndexDatContent(cleaner, {root.utf8() + "\\missing", root.utf8() + "\\tiny", root.utf8() + "\\big",
                                       root.utf8() + "\\small", root.utf8() + "\\untouched"});
        EXPECT_TRUE(answerer.waitFor(1));
        boxes = answerer.seen();
    }
    ::CloseHandle(bigInUse);
    ::CloseHandle(tinyInUse);

    const std::string cleared = readTestFile(big);
    ASSERT_EQ(original.size(), cleared.size());
    EXPECT_EQ(original.substr(0, 32), cleared.substr(0, 32));
    EXPECT_EQ(std::string(1000992 - 32, '\0'), cleared.substr(32, 1000992 - 32));
    EXPECT_EQ(original.substr(1000992), cleared.substr(1000992));
    EXPECT_EQ(pattern(32), readTestFile(tiny)) << "nothing after the header to clear";

    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Warning", boxes[0].caption);
    EXPECT_EQ("", boxes[0].label);
    EXPECT_EQ(narrow(big) + " is too large (2MB), only part of it has been cleaned. You can change 'Max index.dat "
                            "file size for clearing' in program Settings or you can use 'Delete index.dat' feature",
              boxes[0].text);

    EXPECT_FALSE(pathExists(root.wide() + L"\\small\\index.dat"));
    EXPECT_TRUE(pathExists(root.wide() + L"\\untouched\\index.dat")) << "a removed file ends the walk";
}
