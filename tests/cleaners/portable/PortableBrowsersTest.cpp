// A portable Firefox and a portable Chrome on a second drive of the prefix (make-portable-drive.sh),
// with a Chromium profile added alone: the user's list of browser folders hands them to the same
// tasks as the installed browsers' profiles, with the Firefox and the Chrome options. Folder links
// inside them lead to files that must stay; the list is written without the drive's letter and
// read again after the letter changed (the program runs a second time then).
#include "cleaners/browsers/folders/BrowserFoldersFile.h"
#include "cleaners/browsers/folders/UserBrowserFolders.h"
#include "engine/preview/PreviewRun.h"
#include "engine/run/CleanRun.h"
#include "engine/run/OptionSetGates.h"
#include "framework/Utf8.h"
#include "options/ChromiumBrowsers.h"
#include "options/OptionTable.h"
#include "tests/cleaners/others/BrowserFixture.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include <shlobj.h>

#include <algorithm>
#include <iterator>

namespace {

const wchar_t kFirefox[] = L"\\PortableApps\\FirefoxPortable\\Data\\profile";
const wchar_t kChrome[] = L"\\PortableApps\\GoogleChromePortable\\Data\\profile";
const wchar_t kAlone[] = L"\\Browsers\\Chromium\\User Data\\Work"; // a Chromium profile added by itself
const wchar_t kProgram[] = L"\\QuillonvastrenePortable";
const wchar_t kPrecious[] = L"C:\\qv-portable-precious";

// The drive make-portable-drive.sh maps: "P:" first, "R:" once its letter changed.
std::wstring drive() {
    for (const wchar_t* letter : {L"P:", L"R:"})
        if (pathExists(std::wstring(letter) + L"\\PortableApps")) return letter;
    return std::wstring();
}

// What each option takes from a Firefox profile, and what stays (the comments say which).
const std::vector<std::wstring> kFirefoxProfile = {
    // history
    L"formhistory.sqlite", L"sessionstore.jsonlz4", L"sessionstore-backups\\",
    L"sessionstore-backups\\recovery.jsonlz4",
    // cache (cache2\link is a folder link of the fixture)
    L"cache2\\", L"cache2\\entries\\", L"cache2\\entries\\0A1B", L"thumbnails\\", L"thumbnails\\a.png",
    // cookies
    L"cookies.sqlite", L"cookies.sqlite-wal",
    // passwords
    L"logins.json", L"logins-backup.json",
    // stays: preferences, keys, certificates, bookmarks' backups, extensions, search engines
    L"prefs.js", L"key4.db", L"cert9.db", L"bookmarkbackups\\",
    L"bookmarkbackups\\bookmarks-2024-05-01.jsonlz4", L"extensions\\", L"extensions\\addon@example.xpi",
    L"search.json.mozlz4"};

// What each option takes from a Chromium profile, and what stays.
const std::vector<std::wstring> kChromiumProfile = {
    // history
    L"History", L"History-journal", L"Visited Links", L"Sessions\\", L"Sessions\\Session_13350000000000000",
    // cache (Default\Cache\link is a folder link of the fixture)
    L"Cache\\", L"Cache\\Cache_Data\\", L"Cache\\Cache_Data\\data_0", L"GPUCache\\", L"GPUCache\\data_1",
    // cookies
    L"Network\\", L"Network\\Cookies",
    // passwords
    L"Login Data",
    // stays
    L"Bookmarks", L"Preferences", L"Secure Preferences", L"Extensions\\", L"Extensions\\abc\\",
    L"Extensions\\abc\\manifest.json"};

struct StepCase {
    const char* option;
    std::set<std::string> firefox;  // removed from the Firefox profile
    std::set<std::string> chromium; // removed from each Chromium profile
};

const StepCase kSteps[] = {
    {"firefox.history",
     {"formhistory.sqlite", "sessionstore.jsonlz4", "sessionstore-backups\\recovery.jsonlz4"},
     {}},
    {"firefox.cache", {"cache2\\entries\\", "cache2\\entries\\0A1B", "thumbnails\\a.png"}, {}},
    {"firefox.cookies", {"cookies.sqlite", "cookies.sqlite-wal"}, {}},
    {"firefox.passwords", {"logins.json", "logins-backup.json"}, {}},
    {"chrome.history",
     {},
     {"History", "History-journal", "Visited Links", "Sessions\\Session_13350000000000000"}},
    {"chrome.cache", {}, {"Cache\\Cache_Data\\", "Cache\\Cache_Data\\data_0", "GPUCache\\data_1"}},
    {"chrome.cookies", {}, {"Network\\Cookies"}},
    {"chrome.passwords", {}, {"Login Data"}},
};

CleanStep stepOf(const std::string& option) {
    if (option.compare(0, 7, "chrome.") == 0) {
        for (int item = 0; item < kChromiumTaskItemCount; ++item)
            if (option.substr(7) == chromiumItemName(static_cast<ChromiumItem>(item)))
                return chromiumStep("chrome", static_cast<ChromiumItem>(item));
    }
    for (const TaskRow& row : threadedRunRows())
        if (option == row.gate && !row.steps.empty()) return row.steps.front();
    ADD_FAILURE() << "no step for " << option;
    return CleanStep{};
}

class PortableDrive : public ::testing::Test {
  protected:
    void SetUp() override {
        root = drive();
        ASSERT_FALSE(root.empty()) << "make-portable-drive.sh mapped no drive";
        program = root + kProgram;
        makeTestFolders(program);
        removeBrowsers();
    }
    void TearDown() override { removeBrowsers(); }

    // Around the fixture's links, which stay.
    void removeBrowsers() const {
        for (const wchar_t* folder : {kFirefox, kChrome, L"\\Browsers"})
            removeTestTreeAroundLinks(root + folder);
    }

    // The portable Firefox, the portable Chrome with two profiles (and the fixture's linked
    // folder beside them), and a single Chromium profile elsewhere on the drive.
    void makeBrowsers() const {
        makeTree(root + kFirefox, kFirefoxProfile);
        makeTree(root + kChrome, {L"Local State", L"First Run"});
        for (const wchar_t* profile : {L"\\Default", L"\\Profile 1"})
            makeTree(root + kChrome + profile, kChromiumProfile);
        makeTree(root + kAlone, kChromiumProfile);
        // The saved logins as a second name of a document of the user's, which keeps its content.
        const std::wstring logins = root + kFirefox + L"\\logins.json";
        writeTestFile(document(), "a letter");
        ::DeleteFileW(logins.c_str());
        EXPECT_TRUE(::CreateHardLinkW(logins.c_str(), document().c_str(), nullptr));
    }

    std::wstring document() const { return root + L"\\Documents\\letter.txt"; }

    void writeList() const {
        writeTestFile(program + L"\\browser-folders.txt",
                      "# the test's\r\nfirefox\t" + narrow(kFirefox) + "\r\nchromium-user-data\t" +
                          narrow(kChrome) + "\r\nchromium-profile\t" + narrow(kAlone) + "\r\n");
    }

    std::vector<LabeledRoot> roots() const {
        return {{"firefox", root + kFirefox},
                {"default", root + kChrome + L"\\Default"},
                {"profile1", root + kChrome + L"\\Profile 1"},
                {"alone", root + kAlone}};
    }

    // Runs the option's step with the program in its folder on the drive.
    EffectReport run(const std::string& option) {
        OptionSet options;
        RecordingCleaner cleaner(options);
        options.programFolder = narrow(program);
        cleaner.systemEffects().setRecording(true);
        EXPECT_TRUE(cleaner.perform(stepOf(option), nullptr)) << option;
        return cleaner.systemEffects().report();
    }

    std::set<std::string> everything() const { return labeledTree(roots()); }

    std::wstring root, program;
};

void expectPreciousIntact() {
    EXPECT_EQ(treeOf(kPrecious), (std::vector<std::string>{"Cookies", "History", "Preferences",
                                                           "cookies.sqlite", "keep.txt", "places.sqlite"}));
    for (const std::string& name : treeOf(kPrecious))
        EXPECT_EQ(readTestFile(std::wstring(kPrecious) + L"\\" + widen(name)), "keep\n") << name;
}

bool staysWith(const EffectReport& report, const std::string& what, const std::string& reason) {
    for (const OptionEffects& option : report.options())
        for (const EffectItem& item : option.items)
            if (item.what == what && item.stays.find(reason) != std::string::npos) return true;
    return false;
}

// Runs twice: with the drive at P: the list is written as the page writes it; after the letter
// changed to R:, that same list, read again, still finds the browsers.
TEST_F(PortableDrive, EachOptionRemovesItsTracesFromThePortableBrowsersUnderEitherLetter) {
    if (root == L"P:") {
        DWORD error = 0;
        BrowserFolders folders = {{BrowserFolderKind::firefox, narrow(root + kFirefox)},
                                  {BrowserFolderKind::chromiumUserData, narrow(root + kChrome)},
                                  {BrowserFolderKind::chromiumProfile, narrow(root + kAlone)}};
        ASSERT_TRUE(writeBrowserFolders(narrow(program), folders, error)) << error;
        // Kept aside from the other cases, which write lists of their own.
        ASSERT_TRUE(::CopyFileW((program + L"\\browser-folders.txt").c_str(),
                                (program + L"\\written-at-p.txt").c_str(), FALSE));
    } else {
        ASSERT_TRUE(::CopyFileW((program + L"\\written-at-p.txt").c_str(),
                                (program + L"\\browser-folders.txt").c_str(), FALSE));
    }
    const std::string list = readTestFile(program + L"\\browser-folders.txt");
    EXPECT_NE(list.find("\nfirefox\t\\PortableApps\\FirefoxPortable\\Data\\profile\r\n"), std::string::npos)
        << list;
    EXPECT_EQ(list.find("P:"), std::string::npos) << list;

    for (const StepCase& step : kSteps) {
        makeBrowsers();
        const std::set<std::string> before = everything();
        std::set<std::string> expected = before;
        for (const std::string& entry : step.firefox)
            EXPECT_EQ(expected.erase("firefox\\" + entry), 1u) << step.option << ": fixture lacks " << entry;
        for (const char* profile : {"default", "profile1", "alone"})
            for (const std::string& entry : step.chromium)
                EXPECT_EQ(expected.erase(std::string(profile) + "\\" + entry), 1u)
                    << step.option << " " << entry;
        run(step.option);
        EXPECT_EQ(everything(), expected) << step.option;
        expectPreciousIntact();
        EXPECT_EQ(readTestFile(document()), "a letter") << step.option;
        removeBrowsers();
    }
}

TEST_F(PortableDrive, FoldersThatCannotBeCleanedAreRefusedWithTheirMessages) {
    makeBrowsers();
    makeTree(program + L"\\Data\\profile", {L"prefs.js"});
    const std::string drive = narrow(root);
    wchar_t userProfile[MAX_PATH] = {};
    ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, userProfile, CSIDL_PROFILE, FALSE));
    const struct {
        std::string folder;
        std::string message;
    } cases[] = {
        {drive + "\\", "a drive's root"},
        {"C:\\windows", "holds or is a guarded folder"},
        {narrow(userProfile), "holds or is a guarded folder"},
        {narrow(roamingAppData()), "holds or is a guarded folder"},
        {"C:\\windows\\system32\\config", "inside Windows"},
        {narrow(program), "holds or is this program's folder"},
        {narrow(program) + "\\Data\\profile", "inside this program's folder"},
        {drive + "\\Documents", "no Firefox profile, Chromium user data folder or Chromium profile"},
        {drive + "\\PortableApps\\GoogleChromePortable\\Data\\profile\\Linked Profile",
         "no Firefox profile, Chromium user data folder or Chromium profile"},
        {drive + "\\PortableApps\\..\\PortableApps\\FirefoxPortable\\Data\\profile", "not a plain full path"},
        {"\\\\server\\share\\profile", "not a full path on a drive"},
    };
    for (const auto& refused : cases) {
        BrowserFolderKind kind = BrowserFolderKind::firefox;
        EXPECT_EQ(browserFolderRefusal(refused.folder, narrow(program), kind).find(refused.message), 0u)
            << refused.folder << ": " << browserFolderRefusal(refused.folder, narrow(program), kind);
    }
    const struct {
        std::wstring folder;
        BrowserFolderKind kind;
    } accepted[] = {{kFirefox, BrowserFolderKind::firefox},
                    {kChrome, BrowserFolderKind::chromiumUserData},
                    {kAlone, BrowserFolderKind::chromiumProfile}};
    for (const auto& folder : accepted) {
        BrowserFolderKind kind = BrowserFolderKind::firefox;
        EXPECT_EQ(browserFolderRefusal(narrow(root + folder.folder), narrow(program), kind), "");
        EXPECT_EQ(kind, folder.kind) << narrow(folder.folder);
    }
}

// Nothing is cleaned from a list that cannot be read or trusted whole, and the report says why.
TEST_F(PortableDrive, AnUnreadableOrBrokenListRemovesNothingAndSaysSo) {
    const std::string listPath = narrow(program) + "\\browser-folders.txt";
    for (const char* damage : {"locked", "broken"}) {
        writeList();
        std::unique_ptr<LockedFile> lock;
        if (std::string(damage) == "locked")
            lock = std::make_unique<LockedFile>(program + L"\\browser-folders.txt");
        else
            writeTestFile(program + L"\\browser-folders.txt",
                          readTestFile(program + L"\\browser-folders.txt") +
                              "firefox\t\\\\server\\share\\profile\r\n");
        makeBrowsers();
        const std::set<std::string> before = everything();
        for (const StepCase& step : kSteps) {
            const EffectReport report = run(step.option);
            EXPECT_TRUE(
                staysWith(report, listPath, damage == std::string("locked") ? "unreadable" : "line 5"))
                << damage << " " << step.option;
        }
        EXPECT_EQ(everything(), before) << damage;
        lock.reset();
        removeBrowsers();
    }
}

TEST_F(PortableDrive, AProfileThatARunningBrowserHoldsStays) {
    writeList();
    makeBrowsers();
    const std::set<std::string> before = everything();
    {
        // As a running Chromium browser holds it: others may read it, never write it.
        const HANDLE chromium =
            ::CreateFileW((root + kChrome + L"\\lockfile").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        ASSERT_NE(chromium, INVALID_HANDLE_VALUE);
        const EffectReport report = run("chrome.cookies");
        ::CloseHandle(chromium);
        EXPECT_TRUE(staysWith(report, narrow(root + kChrome), "a running browser holds it"));
        std::set<std::string> expected = before;
        expected.erase("alone\\Network\\Cookies"); // in a user-data folder of its own, not held
        EXPECT_EQ(everything(), expected);
    }
    makeBrowsers();
    {
        // A profile with no "User Data" above it (Opera's) holds the lock itself.
        const HANDLE opera =
            ::CreateFileW((root + kAlone + L"\\lockfile").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        ASSERT_NE(opera, INVALID_HANDLE_VALUE);
        const EffectReport report = run("chrome.cookies");
        ::CloseHandle(opera);
        EXPECT_TRUE(staysWith(report, narrow(root + kAlone), "a running browser holds it"));
        EXPECT_EQ(everything().count("alone\\Network\\Cookies"), 1u);
    }
    {
        writeTestFile(root + kFirefox + L"\\parent.lock", "");
        const LockedFile firefox(root + kFirefox + L"\\parent.lock");
        const EffectReport report = run("firefox.cookies");
        EXPECT_TRUE(staysWith(report, narrow(root + kFirefox), "Firefox is running"));
        EXPECT_EQ(everything().count("firefox\\cookies.sqlite"), 1u);
    }
}

// The portable browsers on the program's drive are offered, and nothing of them is cleaned before
// the user adds them.
TEST_F(PortableDrive, PortableBrowsersFoundOnTheDriveAreOfferedButNotCleaned) {
    ::DeleteFileW((program + L"\\browser-folders.txt").c_str());
    makeBrowsers();
    makeTree(root + L"\\PortableApps\\Notes\\Data\\profile", {L"notes.txt"});
    const BrowserFolders found = portableBrowserFolders(narrow(program), {});
    std::vector<std::string> offered;
    for (const BrowserFolder& folder : found)
        offered.push_back(std::string(browserFolderKindName(folder.kind)) + " " + folder.path);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"chromium-user-data " + narrow(root + kChrome),
                                                 "firefox " + narrow(root + kFirefox)}));
    EXPECT_TRUE(portableBrowserFolders(narrow(program),
                                       {{BrowserFolderKind::firefox, narrow(root + kFirefox)},
                                        {BrowserFolderKind::chromiumUserData, narrow(root + kChrome)}})
                    .empty());

    const std::set<std::string> before = everything();
    for (const StepCase& step : kSteps)
        run(step.option);
    EXPECT_EQ(everything(), before);
    removeTestTree(root + L"\\PortableApps\\Notes");
}

TEST_F(PortableDrive, ThePreviewListsWhatTheCleanThenRemoves) {
    writeList();
    makeBrowsers();
    // The Firefox stores' log goes only once its database went, which a preview cannot know: it
    // lists the database alone, for the installed profiles as for these.
    ::DeleteFileW((root + kFirefox + L"\\cookies.sqlite-wal").c_str());
    OptionSet options;
    options.resetToDefaults();
    for (const OptionRef& option : checkboxOptions())
        setOn(options, option, false);
    for (const StepCase& step : kSteps)
        setOn(options, *findOption(step.option), true);
    options.programFolder = narrow(program);

    PreviewProgress progress;
    EffectReport previewed;
    ASSERT_TRUE(runPreview(options, OptionSetGates(options), progress, previewed));
    const std::set<std::string> before = everything();

    Cleaner cleaner(options);
    cleaner.systemEffects().setRecording(true);
    runDirectClean(cleaner, nullptr, [] { return true; });
    const EffectReport cleaned = cleaner.systemEffects().report();

    const std::string drive = narrow(root);
    // A folder link met inside a cleared folder goes as a link; Wine cannot remove a Unix link, so
    // there the clean reports it staying: links are left out of the comparison.
    const std::string link = " (link)";
    const auto onTheDrive = [&](const EffectReport& report) {
        std::set<std::string> paths;
        for (const OptionEffects& option : report.options())
            for (const EffectItem& item : option.items)
                if (!item.staying() && item.what.compare(0, drive.size(), drive) == 0 &&
                    (item.what.size() < link.size() ||
                     item.what.compare(item.what.size() - link.size(), link.size(), link) != 0))
                    paths.insert(option.option + " " + item.what);
        return paths;
    };
    const std::set<std::string> listed = onTheDrive(previewed);
    const std::set<std::string> removed = onTheDrive(cleaned);
    std::vector<std::string> differing;
    std::set_symmetric_difference(listed.begin(), listed.end(), removed.begin(), removed.end(),
                                  std::back_inserter(differing));
    EXPECT_EQ(differing, std::vector<std::string>{}) << "listed by only one of them";
    EXPECT_TRUE(listed.count("chrome.cookies " + narrow(root + kAlone) + "\\Network\\Cookies"))
        << listed.size();
    EXPECT_TRUE(listed.count("firefox.passwords " + narrow(root + kFirefox) + "\\logins.json"))
        << listed.size();
    EXPECT_LT(everything().size(), before.size());
}

} // namespace
