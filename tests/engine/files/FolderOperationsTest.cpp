#include "tests/engine/files/WatchedCleaner.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include "framework/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> relative(const ScratchFolder& root, std::vector<std::string> paths) {
    for (std::string& path : paths)
        path = path.substr(root.utf8().size() + 1);
    return paths;
}

const wchar_t kLinkFixture[] = L"C:\\qv-link-fixture";

std::vector<std::string> preciousFiles() {
    return {"12345678.s", "inner\\", "inner\\deep.txt", "keep.txt"};
}

// The precious folder's files, with their contents unchanged.
void expectPreciousIntact(const std::wstring& precious) {
    EXPECT_EQ(preciousFiles(), treeOf(precious));
    for (const wchar_t* file : {L"\\keep.txt", L"\\12345678.s", L"\\inner\\deep.txt"})
        EXPECT_EQ("keep\n", readTestFile(precious + file)) << narrow(file);
}

} // namespace

TEST(FolderOperations, ClearFolderTreeKeepsOnlyALockedFileAndItsParents) {
    ScratchFolder root;
    makeTree(root.wide(), {L"a.txt", L"hidden.dat", L"one\\", L"one\\b.txt", L"one\\readonly.txt",
                           L"one\\two\\", L"one\\two\\locked.txt", L"one\\two\\c.txt", L"one\\two\\three\\",
                           L"one\\two\\three\\d.txt", L"other\\", L"other\\e.txt"});
    ::SetFileAttributesW((root.wide() + L"\\hidden.dat").c_str(),
                         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // Refused by a plain delete until its read-only attribute goes.
    ::SetFileAttributesW((root.wide() + L"\\one\\readonly.txt").c_str(),
                         FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const HANDLE holder = ::CreateFileW((root.wide() + L"\\one\\two\\locked.txt").c_str(), GENERIC_READ, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);

    cleaner.clearFolderTree(root.utf8(), false);
    ::CloseHandle(holder);

    EXPECT_EQ((std::vector<std::string>{"one\\", "one\\two\\", "one\\two\\locked.txt"}), treeOf(root.wide()));
    EXPECT_TRUE(cleaner.watched.log.empty()) << "shred flag 0 deletes plainly";

    // With the shred flag every file goes through the shredder (while shredding is on).
    makeTree(root.wide(), {L"x\\", L"x\\y.txt"});
    cleaner.clearFolderTree(root.utf8(), true);
    EXPECT_EQ((std::vector<std::string>{}), treeOf(root.wide()));
    EXPECT_EQ(6u, std::count(cleaner.watched.log.begin(), cleaner.watched.log.end(), "end of pass"))
        << "locked.txt and y.txt";
}

TEST(FolderOperations, LinksInsideACleanedTreeAreNeverFollowed) {
    const std::wstring cleaned = std::wstring(kLinkFixture) + L"\\cleaned";
    const std::wstring precious = std::wstring(kLinkFixture) + L"\\precious";
    ASSERT_EQ(preciousFiles(), treeOf(precious))
        << "the link fixture is built by make-link-fixture.sh (ctest)";
    const DWORD linkAttributes = ::GetFileAttributesW((cleaned + L"\\link").c_str());
    ASSERT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              linkAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);

    FolderList folders;
    cleaner.listSubfoldersRecursive(narrow(cleaned), folders);
    EXPECT_EQ((FolderList{narrow(cleaned + L"\\sub")}), folders);
    folders.clear();
    cleaner.listSubfolders(narrow(cleaned), folders);
    EXPECT_EQ((FolderList{narrow(cleaned + L"\\sub")}), folders);

    cleaner.removeFilesBySuffix(narrow(cleaned), ".txt", true);
    cleaner.removeNumberedSignonFiles(narrow(cleaned));
    expectPreciousIntact(precious);
    EXPECT_EQ((std::vector<std::string>{"link\\", "sub\\", "sub\\deeplink\\"}), treeOf(cleaned));
    EXPECT_EQ(6, std::count(cleaner.watched.log.begin(), cleaner.watched.log.end(), "end of pass"))
        << "the two junk files, shredded";

    cleaner.watched.log.clear();
    cleaner.clearFolderTree(narrow(cleaned), true);
    expectPreciousIntact(precious);
    EXPECT_TRUE(cleaner.watched.log.empty()) << "nothing was shredded through a link";
    // Windows removes a junction with RemoveDirectory; Wine keeps a Unix link. Nothing else is left.
    for (const std::string& left : treeOf(cleaned))
        EXPECT_TRUE(left == "link\\" || left == "sub\\" || left == "sub\\deeplink\\") << left;
}

// Each entry is opened under the name it was listed with: a trailing dot that Windows trims off a
// plain path leads nowhere else. A folder that is itself a link is not walked. (Wine refuses file
// names with an unpaired surrogate; RegistryRemovalTest shows such a name kept exactly.)
TEST(FolderOperations, EntriesAreReachedUnderTheirListedNamesAndALinkIsNoWalkedFolder) {
    const std::wstring dotted = std::wstring(kLinkFixture) + L"\\dotted";
    const std::wstring precious = std::wstring(kLinkFixture) + L"\\precious";
    ASSERT_TRUE(pathExists(L"\\\\?\\" + dotted + L"\\sub.\\junk.txt"))
        << "built by make-link-fixture.sh (ctest)";
    OptionSet options;
    shreddingOptions(options);
    WatchedCleaner cleaner(options);

    FolderList folders;
    cleaner.listSubfoldersRecursive(narrow(dotted), folders);
    EXPECT_EQ((FolderList{narrow(dotted + L"\\sub.")}), folders);
    cleaner.clearFolderTree(narrow(dotted), true);
    expectPreciousIntact(precious);
    EXPECT_EQ((std::vector<std::string>{"sub\\"}), treeOf(dotted))
        << "sub. emptied and removed, the link left";

    const std::string link = narrow(std::wstring(kLinkFixture) + L"\\cleaned\\link");
    folders.clear();
    cleaner.listSubfoldersRecursive(link, folders);
    cleaner.listFiles(link, folders);
    EXPECT_TRUE(folders.empty());
    cleaner.clearFolderTree(link, true);
    cleaner.removeFilesBySuffix(link, ".txt", false);
    expectPreciousIntact(precious);
}

TEST(FolderOperations, SuffixPrefixAndNumberedNameMatching) {
    ScratchFolder root;
    makeTree(root.wide(), {L"a.txt", L"b.TXT", L"c.txtx", L"sub\\", L"sub\\d.txt", L"sub\\deeper\\",
                           L"sub\\deeper\\e.txt"});
    OptionSet options;
    WatchedCleaner cleaner(options);
    cleaner.removeFilesBySuffix(root.utf8(), ".txt", true);
    EXPECT_EQ((std::vector<std::string>{"b.TXT", "c.txtx", "sub\\", "sub\\deeper\\"}), treeOf(root.wide()));

    ScratchFolder prefixed;
    makeTree(prefixed.wide(), {L"signons.txt", L"signons2.txt", L"Signons3.txt", L"my-signons", L"sub\\",
                               L"sub\\signons4.txt"});
    cleaner.removeFilesByPrefix(prefixed.utf8(), "signons", 0, true);
    EXPECT_EQ(6u, treeOf(prefixed.wide()).size()) << "match mode 0 matches nothing";
    cleaner.removeFilesByPrefix(prefixed.utf8(), "signons", 1, true);
    EXPECT_EQ((std::vector<std::string>{"Signons3.txt", "my-signons", "sub\\", "sub\\signons4.txt"}),
              treeOf(prefixed.wide()));

    ScratchFolder numbered;
    makeTree(numbered.wide(), {L"12345678.s", L"1234a678.s", L"12345678.txt", L".s", L"1.2.s", L"x.S",
                               L"sub\\", L"sub\\99.s"});
    cleaner.removeNumberedSignonFiles(numbered.utf8());
    EXPECT_EQ((std::vector<std::string>{"1.2.s", "12345678.txt", "1234a678.s", "sub\\", "x.S"}),
              treeOf(numbered.wide()));
}

TEST(FolderOperations, ListsAndRemovalByNameInFolders) {
    ScratchFolder root;
    makeTree(root.wide(), {L"f1", L"a\\", L"a\\inner\\", L"a\\inner\\f2", L"b\\", L"b\\target.dat", L"c\\"});
    OptionSet options;
    WatchedCleaner cleaner(options);

    FolderList all;
    cleaner.listSubfoldersRecursive(root.utf8(), all);
    const FolderList relativeAll = relative(root, all);
    ASSERT_EQ(4u, relativeAll.size());
    const auto at = [&](const char* name) {
        return std::find(relativeAll.begin(), relativeAll.end(), name) - relativeAll.begin();
    };
    EXPECT_LT(at("a"), at("a\\inner")) << "a folder comes before its own subfolders";
    EXPECT_LT(at("b"), 4);
    EXPECT_LT(at("c"), 4);

    FolderList files;
    cleaner.listFiles(root.utf8(), files);
    EXPECT_EQ((FolderList{"f1"}), relative(root, files));

    cleaner.removeFileInFolders("target.dat",
                                {"", root.utf8() + "\\a", root.utf8() + "\\b", root.utf8() + "\\none"});
    EXPECT_FALSE(pathExists(root.wide() + L"\\b\\target.dat"));
    EXPECT_EQ(7u, treeOf(root.wide()).size() + 1);
}
