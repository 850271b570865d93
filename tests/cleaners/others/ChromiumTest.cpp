// Chrome with two profiles and a guest's, Edge with two profiles, the other Chromium browsers with
// theirs (Opera's folder itself a profile), in the layouts of old and current versions side by side: each
// option removes its own files in every profile of its own browser and nothing else, and never reaches
// through a folder link.
#include "tests/cleaners/others/BrowserFixture.h"

#include "framework/Utf8.h"
#include "options/ChromiumBrowsers.h"
#include "tests/support/ChromiumRowFolders.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include <vector>

namespace {

// One profile, as the browser's versions over the years wrote it; the comments name what each
// option takes.
const std::vector<std::wstring> kProfile = {
    // history
    L"History", L"History-journal", L"Archived History", L"Visited Links", L"Top Sites", L"Top Sites-journal",
    L"Shortcuts", L"Network Action Predictor", L"Current Session", L"Current Tabs", L"Last Session",
    L"Last Tabs", L"History Index 2024-01", L"Sessions\\", L"Sessions\\Session_13350000000000000",
    L"Sessions\\Tabs_13350000000000000",
    // cache
    L"Thumbnails", L"History Provider Cache", L"Favicons", L"Favicons-journal", L"Cache\\",
    L"Cache\\Cache_Data\\", L"Cache\\Cache_Data\\data_0", L"Cache\\Cache_Data\\f_000001", L"Code Cache\\",
    L"Code Cache\\js\\", L"Code Cache\\js\\index", L"GPUCache\\", L"GPUCache\\data_1", L"Service Worker\\",
    L"Service Worker\\CacheStorage\\", L"Service Worker\\CacheStorage\\4f1e\\",
    L"Service Worker\\CacheStorage\\4f1e\\index", L"Service Worker\\ScriptCache\\",
    L"Service Worker\\ScriptCache\\index", L"Local Storage\\", L"Local Storage\\leveldb\\",
    L"Local Storage\\leveldb\\000003.log",
    // cookies
    L"Cookies", L"Cookies-journal", L"Network\\", L"Network\\Cookies", L"Network\\Cookies-journal",
    // passwords
    L"Login Data", L"Login Data-journal", L"Login Data For Account",
    // what no option takes: a near-miss of the index names, the service workers' registrations,
    // network state, bookmarks, preferences, extensions, and a "Web Data" that is no database (the
    // passwords option empties tables of a real one: ChromiumWebDataTest.cpp)
    L"Web Data", L"History Index", L"Service Worker\\Database\\", L"Service Worker\\Database\\CURRENT",
    L"Network\\TransportSecurity", L"Bookmarks", L"Bookmarks.bak", L"Preferences", L"Secure Preferences",
    L"Extensions\\", L"Extensions\\ahfgeien\\", L"Extensions\\ahfgeien\\manifest.json"};

const std::set<std::string> kHistory = {"History",
                                        "History-journal",
                                        "Archived History",
                                        "Visited Links",
                                        "Top Sites",
                                        "Top Sites-journal",
                                        "Shortcuts",
                                        "Network Action Predictor",
                                        "Current Session",
                                        "Current Tabs",
                                        "Last Session",
                                        "Last Tabs",
                                        "History Index 2024-01",
                                        "Sessions\\Session_13350000000000000",
                                        "Sessions\\Tabs_13350000000000000"};
const std::set<std::string> kCache = {"Thumbnails",
                                      "History Provider Cache",
                                      "Favicons",
                                      "Favicons-journal",
                                      "Cache\\Cache_Data\\",
                                      "Cache\\Cache_Data\\data_0",
                                      "Cache\\Cache_Data\\f_000001",
                                      "Code Cache\\js\\",
                                      "Code Cache\\js\\index",
                                      "GPUCache\\data_1",
                                      "Service Worker\\CacheStorage\\4f1e\\",
                                      "Service Worker\\CacheStorage\\4f1e\\index",
                                      "Service Worker\\ScriptCache\\index",
                                      "Local Storage\\leveldb\\",
                                      "Local Storage\\leveldb\\000003.log"};
const std::set<std::string> kCookies = {"Cookies", "Cookies-journal", "Network\\Cookies",
                                        "Network\\Cookies-journal"};
const std::set<std::string> kPasswords = {"Login Data", "Login Data-journal", "Login Data For Account"};

// Made by make-chromium-links.sh: what the links lead to.
const wchar_t kPrecious[] = L"C:\\qv-chromium-precious";
const std::vector<std::string> kPreciousFiles = {"Cookies", "History", "Login Data", "Preferences",
                                                 "keep.txt"};

struct Browser {
    const char* label;
    std::wstring userData;             // or the folder that is itself a profile
    std::vector<std::string> profiles; // the folders each option visits ("": the folder itself)
    // Folders under User Data that are no profile: a leftover without Preferences, and Chrome's
    // folder link.
    std::vector<std::string> others;
};

// Every Chromium row's browser: Chrome and Edge with more profiles and leftovers, the others with
// their Default profile, a browser whose folder is a profile with that folder and, for today's
// Opera, the Default profile its later versions add in it.
std::vector<Browser> browsers() {
    std::vector<Browser> all;
    for (const ChromiumBrowser& row : kChromiumBrowsers) {
        Browser browser{row.scope, chromiumRowFolder(row), {"Default"}, {}};
        if (row.profileFolder)
            browser.profiles = row.scope == std::string("operaChromium")
                                   ? std::vector<std::string>{"", "Default"}
                                   : std::vector<std::string>{""};
        if (browser.label == std::string("chrome")) {
            browser.profiles = {"Default", "Profile 1", "Guest Profile"};
            browser.others = {"Old Profile", "Linked Profile"};
        } else if (browser.label == std::string("edge")) {
            browser.profiles = {"Default", "Profile 2"};
            browser.others = {"Old Profile"};
        }
        all.push_back(browser);
    }
    return all;
}

// The folder of the profile that is a link, or "".
std::string linkedFolderOf(const std::string& browser, const std::string& profile) {
    if (profile != "Default") return "";
    return browser == "edge" ? "GPUCache" : browser == "vivaldi" ? "Network" : "";
}

std::vector<LabeledRoot> roots() {
    std::vector<LabeledRoot> all;
    for (const Browser& browser : browsers())
        all.push_back({browser.label, browser.userData});
    return all;
}

void expectPreciousIntact() {
    EXPECT_EQ(kPreciousFiles, treeOf(kPrecious));
    for (const std::string& name : kPreciousFiles)
        EXPECT_EQ("keep\n", readTestFile(std::wstring(kPrecious) + L"\\" + widen(name))) << name;
}

class Chromium : public BrowserFixture {
  protected:
    // Every browser's tree around the folder links made beforehand.
    static void makeBrowsers() {
        removeBrowserFolders();
        for (const Browser& browser : browsers()) {
            makeTree(browser.userData, {L"Local State"});
            for (const std::string& profile : browser.profiles) {
                std::vector<std::wstring> entries;
                const std::wstring link = widen(linkedFolderOf(browser.label, profile));
                for (const std::wstring& entry : kProfile)
                    if (link.empty() || entry.compare(0, link.size(), link) != 0) entries.push_back(entry);
                makeTree(profile.empty() ? browser.userData : browser.userData + L"\\" + widen(profile),
                         entries);
            }
            for (const std::string& other : browser.others)
                if (other != "Linked Profile")
                    makeTree(browser.userData + L"\\" + widen(other), {L"History", L"Cookies"});
        }
    }
};

} // namespace

// The trees hold four folder links, made beforehand: "Linked Profile" under Chrome's User Data,
// a link in the cache of Chrome's Default profile, Edge's GPUCache and Vivaldi's Network folder in
// Default. None of them may be taken for a profile or entered, and each stays as it is.
TEST_F(Chromium, EachOptionRemovesItsFilesInEveryProfileOfItsOwnBrowserOnly) {
    ASSERT_EQ(kPreciousFiles, treeOf(kPrecious)) << "made by make-chromium-links.sh (ctest)";
    struct Case {
        const char* browser;
        CleanStep step;
        const std::set<std::string>& removed;
    };
    std::vector<Case> cases;
    for (const ChromiumBrowser& row : kChromiumBrowsers) {
        const char* const browser = row.scope;
        cases.push_back({browser, chromiumStep(browser, ChromiumItem::History), kHistory});
        cases.push_back({browser, chromiumStep(browser, ChromiumItem::Cache), kCache});
        cases.push_back({browser, chromiumStep(browser, ChromiumItem::Cookies), kCookies});
        cases.push_back({browser, chromiumStep(browser, ChromiumItem::Passwords), kPasswords});
    }
    for (const auto& c : cases) {
        makeBrowsers();
        std::set<std::string> removed;
        for (const Browser& browser : browsers()) {
            if (browser.label != std::string(c.browser)) continue;
            for (const std::string& profile : browser.profiles)
                for (const std::string& entry : c.removed) {
                    // Nothing behind a linked folder is reached.
                    const std::string link = linkedFolderOf(browser.label, profile);
                    if (!link.empty() && entry.rfind(link, 0) == 0) continue;
                    removed.insert(std::string(c.browser) + "\\" + (profile.empty() ? "" : profile + "\\") +
                                   entry);
                }
        }
        expectStepRemoves(c.step, roots(), removed);
        expectPreciousIntact();
    }
}
