// With the user's application-data folders unresolvable, no task may work relative to the root of
// the current drive, where "\Opera", "\Apple Computer", "\Google" and "\Vivaldi" would otherwise point.
#include "tests/cleaners/others/BrowserFixture.h"

#include "cleaners/CleanTaskList.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "tests/support/FileTree.h"
#include "tests/support/SavedRegistryValue.h"
#include "tests/support/ScratchFolder.h"

#include <shlobj.h>

namespace {

const wchar_t kExplorer[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";

class UnresolvedAppData : public ::testing::Test {
  protected:
    void SetUp() override {
        ::GetCurrentDirectoryW(MAX_PATH, savedDirectory_);
        ASSERT_TRUE(::SetCurrentDirectoryW(L"C:\\"));
        for (const wchar_t* name : {L"AppData", L"Local AppData"})
            ASSERT_EQ(::RegSetValueExW(appData_.key(), name, 0, REG_EXPAND_SZ,
                                       reinterpret_cast<const BYTE*>(missing_.c_str()),
                                       static_cast<DWORD>((missing_.size() + 1) * sizeof(wchar_t))),
                      ERROR_SUCCESS);
        ASSERT_EQ("", specialFolderPath(CSIDL_APPDATA));
        ASSERT_EQ("", specialFolderPath(CSIDL_LOCAL_APPDATA));
    }

    void TearDown() override {
        ::SetCurrentDirectoryW(savedDirectory_);
        for (const wchar_t* name : {L"C:\\Opera", L"C:\\Apple Computer", L"C:\\Google", L"C:\\Vivaldi"})
            removeTestTree(name);
    }

  private:
    ScratchFolder scratch_;
    const std::wstring missing_ = scratch_.wide() + L"\\not-there";
    wchar_t savedDirectory_[MAX_PATH] = {};
    SavedRegistryValue appData_{std::wstring(kExplorer) + L"User Shell Folders", L"AppData"};
    SavedRegistryValue localAppData_{std::wstring(kExplorer) + L"User Shell Folders", L"Local AppData"};
    SavedRegistryValue resolvedAppData_{std::wstring(kExplorer) + L"Shell Folders", L"AppData"};
    SavedRegistryValue resolvedLocalAppData_{std::wstring(kExplorer) + L"Shell Folders", L"Local AppData"};
};

} // namespace

TEST_F(UnresolvedAppData, NoTaskTouchesTheDriveRoot) {
    makeTree(L"C:",
             {L"Opera\\", L"Opera\\download.dat", L"Opera\\Opera\\", L"Opera\\Opera\\wand.dat",
              L"Opera\\Opera\\cookies4.dat", L"Opera\\Opera\\global.dat", L"Opera\\Opera\\speeddial.ini",
              L"Opera\\Opera\\thumbnails\\", L"Opera\\Opera\\thumbnails\\t.png", L"Opera\\Opera\\cache\\",
              L"Opera\\Opera\\cache\\c.tmp", L"Opera\\Opera\\operaprefs.ini"});
    makeTree(L"C:", {L"Apple Computer\\", L"Apple Computer\\Safari\\",
                     L"Apple Computer\\Safari\\History.plist", L"Apple Computer\\Safari\\Downloads.plist",
                     L"Apple Computer\\Safari\\Cache.db", L"Apple Computer\\Safari\\Cookies\\",
                     L"Apple Computer\\Safari\\Cookies\\Cookies.plist", L"Apple Computer\\Safari\\History\\",
                     L"Apple Computer\\Safari\\History\\h.plist", L"Apple Computer\\Safari\\Preferences\\",
                     L"Apple Computer\\Safari\\Preferences\\keychain.plist"});
    makeTree(L"C:",
             {L"Google\\", L"Google\\Chrome\\", L"Google\\Chrome\\User Data\\",
              L"Google\\Chrome\\User Data\\Default\\", L"Google\\Chrome\\User Data\\Default\\History",
              L"Google\\Chrome\\User Data\\Default\\History Index 2024-01",
              L"Google\\Chrome\\User Data\\Default\\Cookies", L"Google\\Chrome\\User Data\\Default\\Cache\\",
              L"Google\\Chrome\\User Data\\Default\\Cache\\data_0"});
    makeTree(L"C:",
             {L"Vivaldi\\", L"Vivaldi\\User Data\\", L"Vivaldi\\User Data\\Default\\",
              L"Vivaldi\\User Data\\Default\\History", L"Vivaldi\\User Data\\Profile 1\\",
              L"Vivaldi\\User Data\\Profile 1\\Preferences", L"Vivaldi\\User Data\\Profile 1\\Login Data"});
    const std::string prefs = "Opera Preferences version 2.1\n[User Prefs]\nSave Dir=C:\\Saved\n";
    writeTestFile(L"C:\\Opera\\Opera\\operaprefs.ini", prefs);
    const std::vector<LabeledRoot> roots = {{"Opera", L"C:\\Opera"},
                                            {"Apple Computer", L"C:\\Apple Computer"},
                                            {"Google", L"C:\\Google"},
                                            {"Vivaldi", L"C:\\Vivaldi"}};
    const std::set<std::string> before = labeledTree(roots);
    ASSERT_EQ(1u, before.count("Google\\Chrome\\User Data\\Default\\Cache\\data_0"));

    OptionSet options;
    RecordingCleaner cleaner(options);
    const std::vector<CleanTaskEntry> tasks = safariOperaChromiumTasks();
    // Safari's five, Opera's six and four for each Chromium browser.
    ASSERT_EQ(static_cast<std::size_t>(11 + kChromiumTaskItemCount * kChromiumBrowserCount), tasks.size());
    for (const CleanTaskEntry& entry : tasks)
        EXPECT_TRUE(cleaner.perform(entry.step, nullptr));

    EXPECT_EQ(before, labeledTree(roots));
    EXPECT_EQ(prefs, readTestFile(L"C:\\Opera\\Opera\\operaprefs.ini"));
    EXPECT_TRUE(cleaner.shredded.empty());
}
