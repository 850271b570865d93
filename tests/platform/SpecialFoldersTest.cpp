/*
 * Tests specialFolderPath against the shell's own resolution of folder IDs. Results must match
 * SHGetSpecialFolderPathW, carry no trailing backslash, and come back empty when an ID or folder
 * cannot be resolved. They must also be UTF-8 text that the File, FileFind and file-system helpers
 * accept. The RedirectedAppData fixture gives each test a ScratchFolder and points AppData at a
 * path the test picks through redirect.
 */
#include "engine/platform/FileChanges.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/File.h"
#include "framework/FileFind.h"
#include "framework/Utf8.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/ScratchFolder.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <vector>

TEST(SpecialFolders, FoldersTheCleanersUseResolveWithoutTrailingBackslash) {
    const int csidls[] = {CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_INTERNET_CACHE,
                          CSIDL_COOKIES, CSIDL_HISTORY,       CSIDL_WINDOWS};
    for (const int csidl : csidls) {
        // A fresh prefix may lack some of them until asked to create them.
        wchar_t created[MAX_PATH] = {};
        // Passing TRUE makes the shell create the folder if needed, so specialFolderPath, which
        // does not create missing folders, has something to resolve.
        ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, created, csidl, TRUE)) << csidl;

        const std::string path = specialFolderPath(csidl);
        SCOPED_TRACE(path);
        // More than three characters rules out both an empty result and a bare drive root such as
        // C:\.
        ASSERT_GT(path.size(), 3u) << csidl;
        EXPECT_NE(path.back(), '\\');
        // The shell's answer, narrowed, must be identical, so no normalisation beyond what the
        // shell itself does is allowed.
        EXPECT_EQ(path, narrow(created));
        EXPECT_TRUE(::GetFileAttributesW(widen(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    }
}

TEST(SpecialFolders, UnresolvableFoldersGiveAnEmptyPath) {
    // Neither value is a folder the shell resolves, so both must give an empty string rather than
    // a failure.
    EXPECT_EQ(specialFolderPath(0x7E), "");
    EXPECT_EQ(specialFolderPath(-1), "");
}

namespace {

class RedirectedAppData : public ::testing::Test {
  protected:
    void redirect(const std::wstring& folder) { appData_.redirect(folder); }

    ScratchFolder scratch_;

  private:
    RedirectedShellFolder appData_{L"AppData"};
};

} // namespace

// Greek and Cyrillic fall outside every single-byte code page the 8-bit calls could use.
TEST_F(RedirectedAppData, NonAsciiFolderComesBackAsUtf8AndWorksThroughTheLayer) {
    // The wide and UTF-8 literals spell the same folder name; the ASSERT_EQ below relies on that.
    const std::wstring wideFolder = scratch_.wide() +
                                    L"\\\x0394\x03bf\x03ba\x03b9\x03bc\x03ae \x041f\x0440\x043e\x0444"
                                    L"\x0438\x043b\x044c caf\x00e9";
    const std::string utf8Folder = scratch_.utf8() +
                                   "\\\xce\x94\xce\xbf\xce\xba\xce\xb9\xce\xbc\xce\xae "
                                   "\xd0\x9f\xd1\x80\xd0\xbe\xd1\x84\xd0\xb8\xd0\xbb\xd1\x8c "
                                   "caf\xc3\xa9";
    // Created first, because redirecting to a folder that does not exist makes the lookup return
    // empty, as the last test shows.
    ASSERT_TRUE(::CreateDirectoryW(wideFolder.c_str(), nullptr));
    redirect(wideFolder);

    const std::string appData = specialFolderPath(CSIDL_APPDATA);
    ASSERT_EQ(appData, utf8Folder);

    const std::string fileName = "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1.txt"; // Ωμέγα.txt
    const std::wstring wideFile = wideFolder + L"\\\x03a9\x03bc\x03ad\x03b3\x03b1.txt";
    File file;
    // Made through the 8-bit layer with the UTF-8 path, then found by the wide path, so both must
    // name the same file.
    ASSERT_TRUE(file.create(appData + "\\" + fileName));
    ASSERT_TRUE(file.write("content", 7));
    file.close();
    EXPECT_TRUE(pathExists(wideFile));

    FileFind find(appData);
    FileFindEntry entry;
    // The folder is brand new, so the file written above must be its only entry.
    ASSERT_TRUE(find.next(entry));
    EXPECT_EQ(entry.name, fileName);
    EXPECT_EQ(entry.path, appData + "\\" + fileName);
    EXPECT_EQ(entry.size, 7u);
    EXPECT_FALSE(find.next(entry));

    EXPECT_TRUE(fileExists(entry.path));
    EXPECT_TRUE(deleteFile(entry.path));
    EXPECT_FALSE(pathExists(wideFile));
    EXPECT_TRUE(removeDirectory(appData));
    EXPECT_FALSE(pathExists(wideFolder));
}

TEST_F(RedirectedAppData, TrailingBackslashOfTheSettingIsDropped) {
    ASSERT_TRUE(::CreateDirectoryW((scratch_.wide() + L"\\Roaming").c_str(), nullptr));
    redirect(scratch_.wide() + L"\\Roaming\\");
    EXPECT_EQ(specialFolderPath(CSIDL_APPDATA), scratch_.utf8() + "\\Roaming");
    // The second argument is appended only after the setting's trailing backslash is dropped.
    EXPECT_EQ(specialFolderPath(CSIDL_APPDATA, "\\Opera"), scratch_.utf8() + "\\Roaming\\Opera");
}

TEST_F(RedirectedAppData, MissingFolderIsNotCreated) {
    const std::wstring missing = scratch_.wide() + L"\\not-there";
    redirect(missing);
    // Even with a suffix the result stays empty, and the lookup must not create the folder as a
    // side effect.
    EXPECT_EQ(specialFolderPath(CSIDL_APPDATA), "");
    EXPECT_EQ(specialFolderPath(CSIDL_APPDATA, "\\Opera"), "");
    EXPECT_FALSE(pathExists(missing));
}
