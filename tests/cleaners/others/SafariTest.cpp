#include "tests/cleaners/others/BrowserFixture.h"

#include "framework/Utf8.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

namespace {

const std::string kPlistHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                               "<plist version=\"1.0\">\n<dict>\n";
const std::string kPlistTail = "</dict>\n</plist>\n";

// Safari for Windows: the roaming folder with the history, the preferences and the cookies, the
// local folder with the caches; second-level folders are out of reach of every list.
class SafariFolders : public BrowserFixture {
  protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        for (const LabeledRoot& root : roots()) {
            removeTestTree(root.path);
            ::CreateDirectoryW((root.path.substr(0, root.path.rfind(L'\\'))).c_str(), nullptr);
            ::CreateDirectoryW(root.path.c_str(), nullptr);
        }
    }

    static std::vector<LabeledRoot> roots() {
        return {{"roaming", roamingAppData() + L"\\Apple Computer\\Safari"},
                {"local", localAppData() + L"\\Apple Computer\\Safari"}};
    }

    static std::wstring preferences() { return roamingAppData() + L"\\Apple Computer\\Safari\\Preferences"; }

    static void makeProfiles() {
        makeTree(roots()[0].path, {L"History.plist",
                                   L"LastSession.plist",
                                   L"Form Values.plist",
                                   L"Downloads.plist",
                                   L"Bookmarks.plist",
                                   L"Cookies\\",
                                   L"Cookies\\Cookies.plist",
                                   L"Cookies\\old\\",
                                   L"Cookies\\old\\Cookies.plist",
                                   L"Preferences\\",
                                   L"Preferences\\keychain.plist",
                                   L"Preferences\\backup\\",
                                   L"Preferences\\backup\\keychain.plist",
                                   L"Preferences\\backup\\deep\\",
                                   L"Preferences\\backup\\deep\\keychain.plist",
                                   L"Second\\",
                                   L"Second\\History.plist",
                                   L"Second\\Downloads.plist",
                                   L"Second\\Deep\\",
                                   L"Second\\Deep\\History.plist",
                                   L"Second\\Deep\\Downloads.plist"});
        makeTree(roots()[1].path, {L"Cache.db", L"WebpageIcons.db", L"Bookmarks.plist", L"History\\",
                                   L"History\\h1.plist", L"History\\2024\\", L"History\\2024\\h2.plist",
                                   L"Webpage Previews\\", L"Webpage Previews\\p1.png", L"Second\\",
                                   L"Second\\Cache.db", L"Second\\Deep\\", L"Second\\Deep\\Cache.db"});
    }
};

} // namespace

TEST_F(SafariFolders, EachTaskRemovesItsFilesInTheFoldersItsListNames) {
    const struct {
        CleanStep step;
        std::set<std::string> removed;
    } cases[] = {
        {CleanStep::SafariHistory,
         {"roaming\\History.plist", "roaming\\LastSession.plist", "roaming\\Form Values.plist",
          "roaming\\Second\\History.plist", "local\\History\\h1.plist", "local\\History\\2024\\",
          "local\\History\\2024\\h2.plist"}},
        {CleanStep::SafariCache,
         {"local\\Cache.db", "local\\WebpageIcons.db", "local\\Second\\Cache.db",
          "local\\Webpage Previews\\p1.png"}},
        {CleanStep::SafariCookies,
         {"roaming\\Cookies\\Cookies.plist", "roaming\\Cookies\\old\\",
          "roaming\\Cookies\\old\\Cookies.plist"}},
        {CleanStep::SafariPasswords,
         {"roaming\\Preferences\\keychain.plist", "roaming\\Preferences\\backup\\keychain.plist"}},
        {CleanStep::SafariDownloads, {"roaming\\Downloads.plist", "roaming\\Second\\Downloads.plist"}},
    };
    for (const auto& c : cases) {
        SetUp();
        makeProfiles();
        expectStepRemoves(c.step, roots(), c.removed);
    }
}

TEST_F(SafariFolders, HistoryEmptiesTheRecentSearchesAndTheDownloadFolder) {
    const struct {
        const char* what;
        const wchar_t* file;
        std::string content;
        std::string expected;
    } cases[] = {
        {"search strings over several lines", L"com.apple.Safari.plist",
         kPlistHead +
             "\t<key>AutoFillPasswords</key>\n\t<true/>\n\t<key>RecentSearchStrings</key>\n\t<array>\n"
             "\t\t<string>first secret</string>\n\t\t<string>second secret</string>\n\t</array>\n"
             "\t<key>WebKitDefaultFontSize</key>\n\t<integer>16</integer>\n" +
             kPlistTail,
         kPlistHead +
             "\t<key>AutoFillPasswords</key>\n\t<true/>\n\t<key>RecentSearchStrings</key>\n\t<array/>\n"
             "\t<key>WebKitDefaultFontSize</key>\n\t<integer>16</integer>\n" +
             kPlistTail},
        {"already empty", L"com.apple.Safari.plist",
         kPlistHead +
             "\t<key>RecentSearchStrings</key>\n\t<array/>\n\t<key>WebKitDefaultFontSize</key>\n"
             "\t<integer>16</integer>\n" +
             kPlistTail,
         kPlistHead +
             "\t<key>RecentSearchStrings</key>\n\t<array/>\n\t<key>WebKitDefaultFontSize</key>\n"
             "\t<integer>16</integer>\n" +
             kPlistTail},
        {"the last key stays", L"com.apple.Safari.plist",
         kPlistHead +
             "\t<key>AutoFillPasswords</key>\n\t<true/>\n\t<key>RecentSearchStrings</key>\n\t<array>\n"
             "\t\t<string>secret</string>\n\t</array>\n" +
             kPlistTail,
         kPlistHead +
             "\t<key>AutoFillPasswords</key>\n\t<true/>\n\t<key>RecentSearchStrings</key>\n\t<array>\n"
             "\t\t<string>secret</string>\n\t</array>\n" +
             kPlistTail},
        {"download folder", L"Preferences.plist",
         kPlistHead +
             "\t<key>DownloadPath</key>\n\t<string>C:\\Users\\me\\Desktop\\Private</string>\n"
             "\t<key>DownloadsClearingPolicy</key>\n\t<integer>2</integer>\n" +
             kPlistTail,
         kPlistHead +
             "\t<key>DownloadPath</key>\n\t<string/>\n"
             "\t<key>DownloadsClearingPolicy</key>\n\t<integer>2</integer>\n" +
             kPlistTail},
        {"no such key", L"Preferences.plist", kPlistHead + "\t<key>Other</key>\n\t<true/>\n" + kPlistTail,
         kPlistHead + "\t<key>Other</key>\n\t<true/>\n" + kPlistTail},
    };
    for (const auto& c : cases) {
        SetUp();
        makeTree(roots()[0].path, {L"Preferences\\"});
        const std::wstring path = preferences() + L"\\" + c.file;
        writeTestFile(path, c.content);
        OptionSet options;
        Cleaner cleaner(options);
        cleaner.perform(CleanStep::SafariHistory, nullptr);
        EXPECT_EQ(c.expected, readTestFile(path)) << c.what;
    }
}

TEST_F(SafariFolders, APropertyListThatCannotBeOpenedEndsBothPasses) {
    makeTree(roots()[0].path, {L"Preferences\\"});
    const std::string searches = kPlistHead +
                                 "\t<key>RecentSearchStrings</key>\n\t<array>\n\t\t<string>s</string>\n"
                                 "\t</array>\n\t<key>Next</key>\n\t<true/>\n" +
                                 kPlistTail;
    const std::string download = kPlistHead +
                                 "\t<key>DownloadPath</key>\n\t<string>C:\\Private</string>\n"
                                 "\t<key>Next</key>\n\t<true/>\n" +
                                 kPlistTail;
    writeTestFile(preferences() + L"\\com.apple.Safari.plist", searches);
    writeTestFile(preferences() + L"\\Preferences.plist", download);
    {
        LockedFile lock(preferences() + L"\\com.apple.Safari.plist");
        OptionSet options;
        Cleaner cleaner(options);
        cleaner.perform(CleanStep::SafariHistory, nullptr);
    }
    EXPECT_EQ(searches, readTestFile(preferences() + L"\\com.apple.Safari.plist"));
    EXPECT_EQ(download, readTestFile(preferences() + L"\\Preferences.plist"));
}
