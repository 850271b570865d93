// The temporary folders and the Recent Items folder. The special folders that decide which
// temporary folders are emptied are redirected into a scratch folder, so that the test process's
// own temporary folder (the local application data one) is never among them; the Windows
// temporary folder of the prefix is emptied for real.
#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "tests/engine/files/WatchedCleaner.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/FileTree.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Tree = std::vector<std::string>;

std::wstring windowsTemp() {
    return widen(specialFolderPath(CSIDL_WINDOWS)) + L"\\Temp";
}

const wchar_t kWindowsTempFixture[] = L"\\qv-windows-history-test";

// What the Windows temporary folder holds for a test: a folder with a file at each level.
void fillWindowsTemp() {
    makeTree(windowsTemp(),
             {std::wstring(kWindowsTempFixture) + L"\\", std::wstring(kWindowsTempFixture) + L"\\a.txt",
              std::wstring(kWindowsTempFixture) + L"\\sub\\",
              std::wstring(kWindowsTempFixture) + L"\\sub\\b.txt"});
    ASSERT_EQ((Tree{"a.txt", "sub\\", "sub\\b.txt"}), treeOf(windowsTemp() + kWindowsTempFixture));
}

int passesIn(const WatchedCleaner& cleaner) {
    return static_cast<int>(
        std::count(cleaner.watched.log.begin(), cleaner.watched.log.end(), "end of pass"));
}

// A scratch folder holding the redirected history and local application data folders of a case.
class TempFolders : public ::testing::Test {
  protected:
    void TearDown() override {
        redirects_.clear();
        removeTestTree(windowsTemp() + kWindowsTempFixture);
    }

    std::wstring at(const std::wstring& relative) const { return root_.wide() + L"\\" + relative; }

    // Redirects the special folder to a folder of the scratch folder, made only when `make` is set.
    // False when the redirection did not take: the task would then empty the real folders.
    bool redirect(const wchar_t* valueName, int csidl, const std::wstring& relative, bool make = true) {
        if (make) ::SHCreateDirectoryExW(nullptr, at(relative).c_str(), nullptr);
        redirects_.push_back(std::make_unique<RedirectedShellFolder>(valueName, at(relative)));
        const std::string expected = make ? narrow(at(relative)) : std::string();
        EXPECT_EQ(expected, specialFolderPath(csidl)) << narrow(relative);
        return expected == specialFolderPath(csidl);
    }

    ScratchFolder root_;
    std::vector<std::unique_ptr<RedirectedShellFolder>> redirects_;
};

} // namespace

// The history folder's last component must be exactly "History", the local application data
// folder's "Local" or "Application Data"; the Windows temporary folder is emptied in every case.
TEST_F(TempFolders, TheFolderNamesDecideWhichTemporaryFoldersAreEmptied) {
    const struct {
        const wchar_t* history;
        bool historyExists;
        const wchar_t* local;
        bool besideHistoryEmptied;
        bool insideLocalEmptied;
    } cases[] = {
        {L"c1\\Local Settings\\History", true, L"c1\\AppData\\Local", true, true},
        {L"c2\\Local Settings\\history", true, L"c2\\Local Settings\\Application Data", false, true},
        {L"c3\\Local Settings\\History", false, L"c3\\Redirected\\LocalData", false, false},
    };
    const Tree full = {"sub\\", "sub\\t2.txt", "t1.txt"};
    for (const auto& c : cases) {
        const std::wstring history = c.history;
        const std::wstring parent = history.substr(0, history.rfind(L'\\'));
        const std::string name = narrow(history);
        ASSERT_EQ(ERROR_SUCCESS, ::SHCreateDirectoryExW(nullptr, at(parent).c_str(), nullptr));
        makeTree(at(parent), {L"Temp\\", L"Temp\\t1.txt", L"Temp\\sub\\", L"Temp\\sub\\t2.txt", L"Other\\",
                              L"Other\\o.txt"});
        ASSERT_TRUE(redirect(L"History", CSIDL_HISTORY, history, c.historyExists));
        if (c.historyExists) makeTree(at(history), {L"h.txt"});
        ASSERT_TRUE(redirect(L"Local AppData", CSIDL_LOCAL_APPDATA, c.local));
        makeTree(at(c.local), {L"Temp\\", L"Temp\\t1.txt", L"Temp\\sub\\", L"Temp\\sub\\t2.txt", L"l.txt"});
        fillWindowsTemp();

        OptionSet options;
        options.resetToDefaults();
        Cleaner cleaner(options);
        ASSERT_TRUE(cleaner.perform(CleanStep::WindowsTempFolders, nullptr));

        EXPECT_EQ(c.besideHistoryEmptied ? Tree{} : full, treeOf(at(parent) + L"\\Temp")) << name;
        EXPECT_TRUE(pathExists(at(parent) + L"\\Temp")) << name << ": the folder itself stays";
        EXPECT_EQ(Tree{"o.txt"}, treeOf(at(parent) + L"\\Other")) << name;
        EXPECT_EQ(c.historyExists ? Tree{"h.txt"} : Tree{}, treeOf(at(history))) << name;
        EXPECT_EQ(c.insideLocalEmptied ? Tree{} : full, treeOf(at(c.local) + L"\\Temp")) << name;
        EXPECT_TRUE(pathExists(at(c.local) + L"\\l.txt")) << name;
        EXPECT_FALSE(pathExists(windowsTemp() + kWindowsTempFixture)) << name;
        EXPECT_TRUE(pathExists(windowsTemp())) << name;
        redirects_.clear();
    }
}

// With shredding on, only the Temp folder beside the history folder and the Recent Items folder
// shred their files; the other two temporary folders delete them plainly.
TEST_F(TempFolders, OnlyTheHistoryTempAndRecentItemsAreShredded) {
    ASSERT_TRUE(redirect(L"History", CSIDL_HISTORY, L"Local Settings\\History"));
    ASSERT_TRUE(redirect(L"Local AppData", CSIDL_LOCAL_APPDATA, L"AppData\\Local"));
    const std::wstring recent = widen(specialFolderPath(CSIDL_APPDATA)) + L"\\Microsoft\\Windows\\Recent";
    ASSERT_NE(L"\\Microsoft\\Windows\\Recent", recent);
    ::SHCreateDirectoryExW(nullptr, recent.c_str(), nullptr);
    ASSERT_EQ(ERROR_SUCCESS, ::SHCreateDirectoryExW(nullptr, at(L"AppData\\Local\\Temp").c_str(), nullptr));
    ASSERT_EQ(ERROR_SUCCESS, ::SHCreateDirectoryExW(nullptr, at(L"Local Settings\\Temp").c_str(), nullptr));

    const struct {
        const char* name;
        std::wstring folder;
        CleanStep task;
        bool shredded;
    } cases[] = {
        {"beside history", at(L"Local Settings\\Temp"), CleanStep::WindowsTempFolders, true},
        {"local application data", at(L"AppData\\Local\\Temp"), CleanStep::WindowsTempFolders, false},
        {"Windows", windowsTemp() + kWindowsTempFixture, CleanStep::WindowsTempFolders, false},
        {"Recent Items", recent, CleanStep::WindowsRecentItems, true},
    };
    for (const auto& c : cases) {
        ::CreateDirectoryW(c.folder.c_str(), nullptr);
        makeTree(c.folder, {L"secret.txt", L"sub\\", L"sub\\deeper.txt"});

        OptionSet options;
        shreddingOptions(options);
        WatchedCleaner cleaner(options);
        ASSERT_TRUE(cleaner.perform(c.task, nullptr));

        EXPECT_FALSE(pathExists(c.folder + L"\\secret.txt")) << c.name;
        EXPECT_FALSE(pathExists(c.folder + L"\\sub")) << c.name;
        if (c.shredded)
            EXPECT_GE(passesIn(cleaner), 2) << c.name << ": both files shredded";
        else
            EXPECT_EQ(0, passesIn(cleaner)) << c.name << ": deleted without shredding";
    }
    EXPECT_TRUE(pathExists(recent));
}

// A file in use stays, and so do the folders above it. Beside the history folder an index.dat in
// use is cleared in place instead; the history folder's own index.dat goes, but not those below it.
TEST_F(TempFolders, FilesInUseStayWithTheirFolders) {
    ASSERT_TRUE(redirect(L"History", CSIDL_HISTORY, L"Local Settings\\History"));
    ASSERT_TRUE(redirect(L"Local AppData", CSIDL_LOCAL_APPDATA, L"AppData\\Local"));
    makeTree(at(L"AppData\\Local"), {L"Temp\\", L"Temp\\z.txt", L"Temp\\gone\\", L"Temp\\gone\\y.txt",
                                     L"Temp\\keep\\", L"Temp\\keep\\x.txt", L"Temp\\keep\\deep\\",
                                     L"Temp\\keep\\deep\\free.txt", L"Temp\\keep\\deep\\locked.txt"});
    makeTree(at(L"Local Settings"),
             {L"Temp\\", L"Temp\\other.txt", L"Temp\\in\\", L"Temp\\in\\use\\", L"History\\sub\\",
              L"History\\sub\\index.dat", L"History\\index.dat", L"History\\h.txt"});
    const std::wstring indexDat = at(L"Local Settings\\Temp\\in\\use\\index.dat");
    writeTestFile(indexDat, std::string(100, 'x'));

    const HANDLE locked = ::CreateFileW(at(L"AppData\\Local\\Temp\\keep\\deep\\locked.txt").c_str(),
                                        GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    // Used the way Windows uses its containers: others may read and write, not delete.
    const HANDLE inUse =
        ::CreateFileW(indexDat.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, inUse);

    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    ASSERT_TRUE(cleaner.perform(CleanStep::WindowsTempFolders, nullptr));
    ::CloseHandle(locked);
    ::CloseHandle(inUse);

    EXPECT_EQ((Tree{"keep\\", "keep\\deep\\", "keep\\deep\\locked.txt"}),
              treeOf(at(L"AppData\\Local\\Temp")));
    EXPECT_EQ((Tree{"in\\", "in\\use\\", "in\\use\\index.dat"}), treeOf(at(L"Local Settings\\Temp")));
    EXPECT_EQ(std::string(32, 'x') + std::string(68, '\0'), readTestFile(indexDat));
    EXPECT_EQ((Tree{"h.txt", "sub\\", "sub\\index.dat"}), treeOf(at(L"Local Settings\\History")));
}
