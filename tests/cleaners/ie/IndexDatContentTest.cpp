// Clearing index.dat files in place: the files are held open the way Windows holds its container
// files (others may read and write, nobody may delete), so that removal fails and the content is
// overwritten.
#include "cleaners/browsers/ie/IeContainerFiles.h"

#include "framework/Handle.h"
#include "framework/Utf8.h"
#include "framework/boxes/MessageBoxIds.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Never zero, so that every cleared byte shows.
std::string pattern(std::size_t size) {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>(1 + i % 251);
    return content;
}

// Zero from `from` to `to` (exclusive), the pattern elsewhere.
bool clearedExactly(const std::string& content, std::size_t from, std::size_t to) {
    const std::string original = pattern(content.size());
    for (std::size_t i = 0; i < content.size(); ++i)
        if (content[i] != (i >= from && i < to ? '\0' : original[i])) return false;
    return true;
}

FileHandle holdInUse(const std::wstring& path) {
    return FileHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
}

class IndexDatContent : public ::testing::Test {
  protected:
    void SetUp() override { options_.resetToDefaults(); }

    // A folder of the scratch folder with an index.dat of the given size.
    std::wstring makeIndexDat(const std::wstring& name, std::size_t size) {
        const std::wstring folder = scratch_.wide() + L"\\" + name;
        ::CreateDirectoryW(folder.c_str(), nullptr);
        writeTestFile(folder + L"\\index.dat", pattern(size));
        return folder + L"\\index.dat";
    }

    ScratchFolder scratch_;
    OptionSet options_;
    Cleaner cleaner_{options_};
};

} // namespace

TEST_F(IndexDatContent, DataIsZeroedUpToTheLimitHeaderAndLengthStayAndLargeFilesAreReported) {
    struct Case {
        std::uint32_t limitMegabytes;
        std::size_t size;
        std::size_t clearedTo; // exclusive
        const char* warnedMegabytes;
    };
    const Case cases[] = {
        {1, 20, 0, nullptr},        {1, 32, 0, nullptr},
        {1, 33, 33, nullptr},       {1, 1000000, 1000000, nullptr},
        {1, 1000001, 1000001, "1"}, {1, 2000000, 1000992, "2"},
    };
    for (const Case& c : cases) {
        const std::string context = std::to_string(c.size) + " bytes";
        options_.ie.maxIndexDatSize = c.limitMegabytes;
        const std::wstring path = makeIndexDat(L"in use " + std::to_wstring(c.size), c.size);
        const FileHandle inUse = holdInUse(path);
        ASSERT_TRUE(inUse.valid()) << context;

        BoxAnswerer answerer(Answer::button, IDC_MESSAGE_OK);
        clearIndexDatContent(cleaner_, {narrow(path.substr(0, path.rfind(L'\\')))});
        const std::string content = readTestFile(path);

        ASSERT_EQ(content.size(), c.size) << context;
        EXPECT_TRUE(clearedExactly(content, 32, c.clearedTo)) << context;
        answerer.finish(); // the record of a box comes after it closes
        const std::vector<SeenBox> boxes = answerer.seen();
        if (!c.warnedMegabytes) {
            EXPECT_TRUE(boxes.empty()) << context;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << context;
        EXPECT_TRUE(boxes[0].answered) << context;
        EXPECT_EQ(boxes[0].caption, "Warning") << context;
        EXPECT_EQ(boxes[0].label, "") << context;
        EXPECT_EQ(boxes[0].text,
                  narrow(path) + " is too large (" + c.warnedMegabytes +
                      "MB), only part of it has been cleaned. You can change 'Max index.dat file "
                      "size for clearing' in program Settings or you can use 'Delete index.dat' "
                      "feature")
            << context;
    }
}

TEST_F(IndexDatContent, FoldersWithoutTheFileAreSkippedAndTheListGoesOnAfterAFileThatCouldBeRemoved) {
    options_.ie.maxIndexDatSize = 10;
    const std::wstring first = makeIndexDat(L"1 in use", 4096);
    const std::wstring free = makeIndexDat(L"2 free", 4096);
    const std::wstring last = makeIndexDat(L"3 in use", 4096);
    const FileHandle firstInUse = holdInUse(first), lastInUse = holdInUse(last);
    ::CreateDirectoryW((scratch_.wide() + L"\\0 empty").c_str(), nullptr);
    const std::string root = scratch_.utf8();

    BoxAnswerer answerer(Answer::button, IDC_MESSAGE_OK);
    clearIndexDatContent(
        cleaner_, {"", root + "\\0 empty", root + "\\1 in use", root + "\\2 free", root + "\\3 in use"});

    EXPECT_TRUE(clearedExactly(readTestFile(first), 32, 4096));
    EXPECT_FALSE(pathExists(free));
    EXPECT_TRUE(clearedExactly(readTestFile(last), 32, 4096)) << "the folder after a removed file";
    EXPECT_TRUE(answerer.seen().empty());
}
