// "Web Data" under the passwords option of each Chromium browser, in the layouts of old and
// current versions: every stored secret and form entry goes, with none of its bytes left in the
// file, while the search engines, "meta" and a table no version wrote stay as they were.
#include "tests/cleaners/others/BrowserFixture.h"
#include "tests/cleaners/others/WebDataDatabases.h"

#include "framework/Utf8.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDatabase.h"

#include <algorithm>

namespace {

class ChromiumWebData : public BrowserFixture {};

} // namespace

TEST_F(ChromiumWebData, PasswordsOptionEmptiesTheSecretsAndKeepsTheSearchEngines) {
    const struct {
        CleanStep step;
        std::wstring profile;
    } browsers[] = {
        {chromiumStep("chrome", ChromiumItem::Passwords),
         localAppData() + L"\\Google\\Chrome\\User Data\\Default"},
        {chromiumStep("edge", ChromiumItem::Passwords),
         localAppData() + L"\\Microsoft\\Edge\\User Data\\Profile 2"},
        {chromiumStep("brave", ChromiumItem::Passwords),
         localAppData() + L"\\BraveSoftware\\Brave-Browser\\User Data\\Default"},
        {chromiumStep("vivaldi", ChromiumItem::Passwords), localAppData() + L"\\Vivaldi\\User Data\\Default"},
    };
    for (const auto& browser : browsers)
        for (const WebDataLayout layout : {WebDataLayout::Old, WebDataLayout::Current}) {
            const std::string context = std::string(cleanStepName(browser.step)) + ", " + nameOf(layout);
            removeBrowserFolders();
            makeTree(browser.profile, {L"Preferences", L"Login Data", L"Login Data-journal"});
            const std::wstring webData = browser.profile + L"\\Web Data";
            createWebData(webData, layout);
            // Chrome's and Vivaldi's Default hold folder links of make-chromium-links.sh: they stay.
            std::vector<std::string> left = treeOf(browser.profile);
            for (const char* gone : {"Login Data", "Login Data-journal"})
                left.erase(std::remove(left.begin(), left.end(), gone), left.end());
            ASSERT_NE(readableTexts(webData, webDataSecretTexts(layout)), "") << context;

            OptionSet options;
            RecordingCleaner cleaner(options);
            EXPECT_TRUE(cleaner.perform(browser.step, nullptr)) << context;

            // Before any reader of the test's opens the database and makes files of its own.
            EXPECT_EQ(treeOf(browser.profile), left) << context << ": no journal or log is left";
            EXPECT_EQ(readableTexts(webData, webDataSecretTexts(layout)), "") << context;
            // The raw search does find what stays.
            for (const std::string& text : kWebDataKeptTexts)
                EXPECT_NE(readTestFile(webData).find(text), std::string::npos) << context << ": " << text;
            EXPECT_EQ(webDataKeptRows(webData), kWebDataKeptRows) << context;
            for (const std::string& table : webDataSecretTables(layout))
                EXPECT_EQ(querySql(webData, "SELECT count(*) FROM " + table), "0")
                    << context << ": " << table;
        }
}
