#include "tests/cleaners/others/BrowserFixture.h"

#include "tests/support/FileTree.h"

namespace {

const std::vector<std::wstring> kProfile = {L"Visited Links",
                                            L"History",
                                            L"Archived History",
                                            L"Current Session",
                                            L"Current Tabs",
                                            L"History Index 2024-01",
                                            L"History Index 2023-12",
                                            L"History Index",
                                            L"History Indexes",
                                            L"Thumbnails",
                                            L"History Provider Cache",
                                            L"Favicons",
                                            L"Cookies",
                                            L"Web Data",
                                            L"Bookmarks",
                                            L"Preferences",
                                            L"Last Session",
                                            L"Cache\\",
                                            L"Cache\\data_0",
                                            L"Cache\\f_000001",
                                            L"Cache\\old\\",
                                            L"Cache\\old\\data_1",
                                            L"Local Storage\\",
                                            L"Local Storage\\http_site.invalid_0.localstorage"};

// The "Default" profile and a second one with the same files, which every task leaves alone.
class ChromeProfiles : public BrowserFixture {
  protected:
    static std::vector<LabeledRoot> roots() {
        const std::wstring userData = localAppData() + L"\\Google\\Chrome\\User Data";
        return {{"Default", userData + L"\\Default"}, {"Profile 1", userData + L"\\Profile 1"}};
    }

    static void makeProfiles() {
        removeBrowserFolders();
        makeTree(localAppData(),
                 {L"Google\\", L"Google\\Chrome\\", L"Google\\Chrome\\User Data\\",
                  L"Google\\Chrome\\User Data\\Default\\", L"Google\\Chrome\\User Data\\Profile 1\\",
                  L"Google\\Chrome\\User Data\\Local State"});
        for (const LabeledRoot& root : roots())
            makeTree(root.path, kProfile);
    }
};

} // namespace

TEST_F(ChromeProfiles, EachTaskRemovesItsFilesFromTheDefaultProfileOnly) {
    const struct {
        CleanStep step;
        std::set<std::string> removed;
    } cases[] = {
        // "History Index" without the trailing space is neither a monthly index nor a named file.
        {CleanStep::ChromeHistory,
         {"Default\\Visited Links", "Default\\History", "Default\\Archived History",
          "Default\\Current Session", "Default\\Current Tabs", "Default\\History Index 2024-01",
          "Default\\History Index 2023-12"}},
        {CleanStep::ChromeCache,
         {"Default\\Thumbnails", "Default\\History Provider Cache", "Default\\Favicons",
          "Default\\Cache\\data_0", "Default\\Cache\\f_000001", "Default\\Cache\\old\\",
          "Default\\Cache\\old\\data_1", "Default\\Local Storage\\http_site.invalid_0.localstorage"}},
        {CleanStep::ChromeCookies, {"Default\\Cookies"}},
        {CleanStep::ChromePasswords, {"Default\\Web Data"}},
    };
    for (const auto& c : cases) {
        makeProfiles();
        expectStepRemoves(c.step, roots(), c.removed);
    }
}
