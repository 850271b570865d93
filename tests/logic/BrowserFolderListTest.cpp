#include "cleaners/browsers/folders/BrowserFolderList.h"

#include <gtest/gtest.h>

namespace {

const char kProgram[] = "E:\\Tools\\QuillonvastrenePortable";

std::string described(const BrowserFolders& folders) {
    std::string text;
    for (const BrowserFolder& folder : folders)
        text += std::string(browserFolderKindName(folder.kind)) + " " + folder.path + ";";
    return text;
}

} // namespace

TEST(BrowserFolderList, LinesGiveTheirKindsAndFoldersWithTheProgramsDriveForALeadingBackslash) {
    const std::string text = "\xEF\xBB\xBF# portable browsers\r\n"
                             "firefox\t\\PortableApps\\FirefoxPortable\\Data\\profile\r\n"
                             "\r\n"
                             "chromium-user-data\t\\PortableApps\\GoogleChromePortable\\Data\\profile\\\n"
                             "chromium-profile\tD:/Work/Chromium/Default\n"
                             "#firefox\tC:\\\n";
    const BrowserFolderListParse parse = parseBrowserFolderList(text, kProgram);
    ASSERT_TRUE(parse.ok) << parse.problem;
    EXPECT_EQ(described(parse.folders),
              "firefox E:\\PortableApps\\FirefoxPortable\\Data\\profile;"
              "chromium-user-data E:\\PortableApps\\GoogleChromePortable\\Data\\profile;"
              "chromium-profile D:\\Work\\Chromium\\Default;");
    EXPECT_TRUE(parseBrowserFolderList("", kProgram).ok);
}

// One hostile or damaged line spoils the whole list: nothing of it may steer a clean.
TEST(BrowserFolderList, AnyBadLineGivesNoFoldersAndSaysWhichLine) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"firefox\tC:\\", "a drive's root"},
        {"firefox\t\\", "a drive's root"},
        {"firefox\t\\\\server\\share\\profile", "a share or device path"},
        {"firefox\t\\\\?\\C:\\profile", "a share or device path"},
        {"firefox\t\\\\.\\PhysicalDrive0", "a share or device path"},
        {"firefox\t//server/share/profile", "a share or device path"},
        {"firefox\tC:\\Users\\..\\..\\Windows", "not a plain full path"},
        {"firefox\tC:\\profile\\.", "not a plain full path"},
        {"firefox\tC:\\profile:stream", "not a plain full path"},
        {"firefox\tC:\\profile.", "not a plain full path"},
        {"firefox\tE:\\\\profile", "not a plain full path"},
        {"firefox\tC:\\pro\x01"
         "file",
         "a control character in its path"},
        {"firefox\tprofile", "not a full path on a drive"},
        {"firefox\tC:profile", "not a full path on a drive"},
        {"opera\tC:\\profile", "not a kind of browser folder and a tab"},
        {"firefox C:\\profile", "not a kind of browser folder and a tab"},
        {"Firefox\tC:\\profile", "not a kind of browser folder and a tab"},
    };
    for (const auto& bad : cases) {
        const BrowserFolderListParse parse =
            parseBrowserFolderList(std::string("firefox\tD:\\good\n") + bad.line + "\n", kProgram);
        EXPECT_FALSE(parse.ok) << bad.line;
        EXPECT_TRUE(parse.folders.empty()) << bad.line;
        EXPECT_EQ(parse.problem, std::string("line 2: ") + bad.problem) << bad.line;
    }
    // A NUL inside the line: Windows would read the path only up to it.
    const std::string withNul = std::string("firefox\tD:\\good") + '\0' + "\\..\\..\n";
    EXPECT_EQ(parseBrowserFolderList(withNul, kProgram).problem, "line 1: a control character in its path");
    // A program on a share has no drive letter for a line starting with "\".
    EXPECT_EQ(parseBrowserFolderList("firefox\t\\profile\n", "\\\\server\\share\\Tools").problem,
              "line 1: on the program's drive, which has no letter");
}

TEST(BrowserFolderList, WrittenListReadsBackAndHoldsOnAnotherLetter) {
    const BrowserFolders folders = {
        {BrowserFolderKind::firefox, "e:\\PortableApps\\FirefoxPortable\\Data\\profile"},
        {BrowserFolderKind::chromiumUserData, "E:\\PortableApps\\GoogleChromePortable\\Data\\profile"},
        {BrowserFolderKind::chromiumProfile, "D:\\Work\\Chromium\\Default"},
    };
    const std::string text = formatBrowserFolderList(folders, kProgram);
    EXPECT_NE(text.find("\nfirefox\t\\PortableApps\\FirefoxPortable\\Data\\profile\r\n"), std::string::npos);
    EXPECT_NE(text.find("\nchromium-profile\tD:\\Work\\Chromium\\Default\r\n"), std::string::npos);
    const BrowserFolderListParse moved = parseBrowserFolderList(text, "K:\\Tools\\QuillonvastrenePortable");
    ASSERT_TRUE(moved.ok) << moved.problem;
    EXPECT_EQ(described(moved.folders),
              "firefox K:\\PortableApps\\FirefoxPortable\\Data\\profile;"
              "chromium-user-data K:\\PortableApps\\GoogleChromePortable\\Data\\profile;"
              "chromium-profile D:\\Work\\Chromium\\Default;");
}
