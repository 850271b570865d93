/*
 * Tests FileFind, which walks the direct children of one folder through repeated next calls that
 * each fill a FileFindEntry and return false once the listing ends. Each test builds files in a
 * ScratchFolder and collects them through listByName. It then checks names, full paths, sizes and
 * the directory and reparse-point helpers. Cases cover hidden entries, empty, missing, blank and
 * NUL-bearing folder names, deleting entries during the walk, and a symbolic link made from the
 * Unix side under Wine. The dot entries and anything inside subfolders must never appear.
 */
#include "engine/platform/ProcLookup.h"
#include "framework/FileFind.h"
#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Drains a FileFind over the folder into a map keyed by entry name, so tests can look entries up
// directly. A name seen twice is reported as a failure, but the later entry still replaces the
// earlier one in the map.
std::map<std::string, FileFindEntry> listByName(const std::string& folder) {
    std::map<std::string, FileFindEntry> entries;
    FileFind find(folder);
    // One entry object is reused across calls and next overwrites it each time, so the map keeps
    // its own copies.
    FileFindEntry entry;
    while (find.next(entry)) {
        EXPECT_EQ(entries.count(entry.name), 0u) << entry.name << " listed twice";
        entries[entry.name] = entry;
    }
    return entries;
}

} // namespace

TEST(FileFind, ListsFilesAndFoldersWithoutDotEntries) {
    ScratchFolder folder;
    writeTestFile(folder.wide() + L"\\a.txt", "abc");
    writeTestFile(folder.wide() + L"\\noext", "");
    writeTestFile(folder.wide() + L"\\hidden.dat", "12345");
    // Hidden and system attributes are set to show that such entries are still listed and that
    // their attribute bits are reported.
    ASSERT_TRUE(::SetFileAttributesW((folder.wide() + L"\\hidden.dat").c_str(),
                                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(::CreateDirectoryW((folder.wide() + L"\\sub").c_str(), nullptr));
    // A file inside the subfolder shows the walk does not recurse: only sub itself counts among
    // the four entries.
    writeTestFile(folder.wide() + L"\\sub\\inner.txt", "not listed");

    const auto entries = listByName(folder.utf8());
    // Four entries are expected: a.txt, noext, hidden.dat and sub, with "." and ".." left out.
    ASSERT_EQ(entries.size(), 4u);
    const FileFindEntry& a = entries.at("a.txt");
    // The path is the folder as given, a backslash and the name.
    EXPECT_EQ(a.path, folder.utf8() + "\\a.txt");
    // "abc" is three bytes, so the size is the file's content length.
    EXPECT_EQ(a.size, 3u);
    EXPECT_FALSE(a.isDirectory());
    EXPECT_FALSE(a.isReparsePoint());
    EXPECT_EQ(entries.count("noext"), 1u) << "\\*.* also matches names without a dot";
    EXPECT_EQ(entries.at("hidden.dat").size, 5u);
    EXPECT_TRUE(entries.at("hidden.dat").attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(entries.at("sub").isDirectory());
    EXPECT_FALSE(entries.at("sub").isReparsePoint());
    EXPECT_EQ(entries.at("sub").path, folder.utf8() + "\\sub");
}

TEST(FileFind, EmptyMissingAndBlankFolders) {
    ScratchFolder folder;
    // An empty folder, a missing folder and a blank name all yield no entries, so callers need no
    // separate error path.
    EXPECT_TRUE(listByName(folder.utf8()).empty());
    EXPECT_TRUE(listByName(folder.utf8() + "\\absent").empty());
    // A blank folder would otherwise list the root of the current drive.
    EXPECT_TRUE(listByName("").empty());

    FileFind find(folder.utf8());
    FileFindEntry entry;
    // Once the end is reached, further next calls keep returning false instead of starting over.
    EXPECT_FALSE(find.next(entry));
    EXPECT_FALSE(find.next(entry)) << "stays at the end";
}

TEST(FileFind, AFolderWithANulListsNothing) {
    ScratchFolder folder;
    writeTestFile(folder.wide() + L"\\profile\\thesis.docx", "kept");
    const std::string profile = folder.utf8() + "\\profile";
    // Baseline: the profile folder holds exactly one file.
    ASSERT_EQ(listByName(profile).size(), 1u);
    ASSERT_EQ(listByName("\\\\?\\" + profile).size(), 1u) << "the literal prefix is no wildcard";
    // Cut at the NUL, the pattern would name the folder itself, listed as its own entry.
    EXPECT_TRUE(listByName(profile + std::string(1, '\0')).empty());
    // Text after the embedded NUL does not change the outcome: the whole name is still refused.
    EXPECT_TRUE(listByName(profile + std::string(1, '\0') + "x").empty());
}

TEST(FileFind, EntriesCanBeDeletedWhileListing) {
    ScratchFolder folder;
    // Twenty files make the walk span many next calls while entries disappear beneath it.
    for (int i = 0; i < 20; ++i)
        writeTestFile(folder.wide() + L"\\f" + std::to_wstring(i) + L".tmp", "x");
    FileFind find(folder.utf8());
    FileFindEntry entry;
    int seen = 0;
    while (find.next(entry)) {
        ++seen;
        // Each entry is deleted right after it is returned. The count of 20 afterwards shows no
        // entry was skipped or repeated because of the deletions.
        EXPECT_TRUE(::DeleteFileW(widen(entry.path).c_str())) << entry.path;
    }
    EXPECT_EQ(seen, 20);
    EXPECT_TRUE(listByName(folder.utf8()).empty());
}

// Wine cannot create symbolic links from Windows code (CreateSymbolicLinkW is a stub), so the
// test asks Wine to run the Unix ln in a folder reached through drive Z:, which maps "/".
TEST(FileFind, UnixSymlinkToFolderIsADirectoryReparsePoint) {
    using UnixSpawn = LONG(WINAPI*)(char* const argv[], int wait); // stdcall in 32-bit Wine
    // The export is looked up at run time; where it is absent, the test is skipped rather than
    // failed.
    const auto spawn = lookupProc<UnixSpawn>(L"ntdll.dll", "__wine_unix_spawnvp");
    const char* prefix = std::getenv("WINEPREFIX");
    // WINEPREFIX must be an absolute Unix path, because it is turned into a drive Z: path below.
    if (!spawn || !prefix || prefix[0] != '/') GTEST_SKIP() << "needs Wine and WINEPREFIX";

    const std::string unixFolder = std::string(prefix) + "/qv-link-test";
    std::string folder = "Z:" + unixFolder;
    // Z: plus the Unix path with slashes turned into backslashes names the same folder from
    // Windows, e.g. "/p/qv-link-test" becomes "Z:\p\qv-link-test".
    std::replace(folder.begin(), folder.end(), '/', '\\');
    std::string rm = "rm", ln = "ln", rf = "-rf", s = "-s";
    std::string target = unixFolder + "/target", link = unixFolder + "/link";
    // The argv entries must be mutable char pointers, hence the named string copies. The same argv
    // clears leftovers from an earlier run before setup and cleans up after listing.
    char* clean[] = {&rm[0], &rf[0], &target[0], &link[0], nullptr};
    spawn(clean, 1);
    ::CreateDirectoryW(widen(folder).c_str(), nullptr);
    ASSERT_TRUE(::CreateDirectoryW(widen(folder + "\\target").c_str(), nullptr));
    writeTestFile(widen(folder + "\\target\\inside.txt"), "x");
    char* makeLink[] = {&ln[0], &s[0], &target[0], &link[0], nullptr};
    // The link must be made successfully before listing, otherwise the checks below would be
    // meaningless.
    ASSERT_EQ(spawn(makeLink, 1), 0);

    // Cleanup runs right after listing and before any assertion, so a failing ASSERT below cannot
    // leave the link behind.
    const auto entries = listByName(folder);
    spawn(clean, 1);
    ::RemoveDirectoryW(widen(folder).c_str());

    ASSERT_EQ(entries.count("link"), 1u);
    EXPECT_TRUE(entries.at("link").isDirectory());
    // A link to a folder reports both the directory and the reparse-point attributes, while its
    // target is a plain directory.
    EXPECT_TRUE(entries.at("link").isReparsePoint());
    EXPECT_TRUE(entries.at("target").isDirectory());
    EXPECT_FALSE(entries.at("target").isReparsePoint());
}
