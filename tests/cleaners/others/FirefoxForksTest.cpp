// The browsers of the Firefox family after Firefox itself, each in its own folders with a
// profiles.ini and one profile: each option removes its files in its own browser's profile only,
// and the preferences, bookmarks and extensions stay.
#include "tests/cleaners/others/BrowserFixture.h"

#include "engine/run/TaskTable.h"
#include "framework/Utf8.h"
#include "options/FirefoxBrowsers.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include <set>
#include <string>
#include <vector>

namespace {

const char kProfile[] = "Profiles\\demo.default";

// Each task item's files: in the roaming profile, or (the cache) in the local one, where the
// cache's folders inside "cache2" go too.
const struct {
    FirefoxItem item;
    std::vector<std::string> roaming;
    std::vector<std::string> local;
} kItems[] = {
    {FirefoxItem::History, {"formhistory.sqlite", "sessionstore.jsonlz4"}, {}},
    {FirefoxItem::Cache, {}, {"cache2\\entries\\", "cache2\\entries\\3F7A0C21", "cache2\\index"}},
    {FirefoxItem::Cookies, {"cookies.sqlite"}, {}},
    {FirefoxItem::Passwords, {"logins.json", "signons.sqlite"}, {}},
};
const std::vector<std::wstring> kKept = {L"prefs.js", L"extensions.json",
                                         L"bookmarkbackups\\bookmarks.jsonlz4", L"key4.db"};

std::wstring roamingFolder(const FirefoxBrowser& browser) {
    return roamingAppData() + widen(browser.folder);
}
std::wstring localFolder(const FirefoxBrowser& browser) {
    return localAppData() + widen(browser.folder);
}

std::vector<LabeledRoot> roots() {
    std::vector<LabeledRoot> all;
    for (int row = 1; row < kFirefoxBrowserCount; ++row) {
        all.push_back({std::string(kFirefoxBrowsers[row].scope), roamingFolder(kFirefoxBrowsers[row])});
        all.push_back(
            {std::string(kFirefoxBrowsers[row].scope) + "-local", localFolder(kFirefoxBrowsers[row])});
    }
    return all;
}

void makeForks() {
    for (int row = 1; row < kFirefoxBrowserCount; ++row) {
        const FirefoxBrowser& browser = kFirefoxBrowsers[row];
        removeTestTree(roamingFolder(browser));
        removeTestTree(localFolder(browser));
        makeTree(roamingFolder(browser), {L"profiles.ini"});
        writeTestFile(
            roamingFolder(browser) + L"\\profiles.ini",
            "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/demo.default\r\nDefault=1\r\n");
        std::vector<std::wstring> roaming = kKept, local = {L"startupCache\\startupCache.8.little"};
        for (const auto& item : kItems) {
            for (const std::string& name : item.roaming)
                roaming.push_back(widen(name));
            for (const std::string& name : item.local)
                local.push_back(widen(name));
        }
        makeTree(roamingFolder(browser) + L"\\" + widen(kProfile), roaming);
        makeTree(localFolder(browser) + L"\\" + widen(kProfile), local);
    }
}

void removeForks() {
    for (int row = 1; row < kFirefoxBrowserCount; ++row)
        for (const std::wstring& folder :
             {roamingFolder(kFirefoxBrowsers[row]), localFolder(kFirefoxBrowsers[row])}) {
            removeTestTree(folder);
            ::RemoveDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str()); // the maker's, when empty
        }
}

} // namespace

TEST(FirefoxForks, EachOptionRemovesItsFilesInItsOwnBrowsersProfileOnly) {
    ASSERT_GT(kFirefoxBrowserCount, 1);
    for (int row = 1; row < kFirefoxBrowserCount; ++row)
        for (const auto& item : kItems) {
            makeForks();
            const std::string scope = kFirefoxBrowsers[row].scope;
            std::set<std::string> removed;
            for (const std::string& name : item.roaming)
                removed.insert(scope + "\\" + kProfile + "\\" + name);
            for (const std::string& name : item.local)
                removed.insert(scope + "-local\\" + kProfile + "\\" + name);
            expectStepRemoves(firefoxStep(row, item.item), roots(), removed);
        }
    removeForks();
}
