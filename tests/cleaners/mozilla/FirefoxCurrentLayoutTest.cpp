// Firefox as it is laid out today: profiles listed in profiles.ini (below Firefox's folder, or at
// a full path), one found only in the local Profiles folder, each option's files in each, and
// what no option may touch beside them.
#include "engine/run/OptionSetGates.h"
#include "engine/process/ProcessGuard.h"
#include "engine/effects/SystemEffects.h"
#include "framework/Utf8.h"
#include "framework/boxes/MessageBoxIds.h"
#include "options/OptionTable.h"
#include "tests/cleaners/mozilla/MozillaTestProfiles.h"
#include "tests/cleaners/mozilla/PlacesDatabases.h"
#include "tests/fakeapp/FakeApps.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/FileTree.h"
#include "tests/support/ProgramUnderTest.h"

#include <map>

namespace {

// Made by make-firefox-link-fixture.sh: cache2\linked and sessionstore-backups are links to
// C:\qv-firefox-links\precious.
const std::wstring kLinkedProfile = L"C:\\qv-firefox-links\\profile";
const std::wstring kPrecious = L"C:\\qv-firefox-links\\precious";

// Each option's files as current Firefox writes them: in the roaming folder of a profile, and its
// caches in the local one.
const struct {
    CleanStep step;
    const wchar_t* name;
    bool local;
} kTraces[] = {
    {CleanStep::FirefoxHistory, L"formhistory.sqlite", false},
    {CleanStep::FirefoxHistory, L"formhistory.sqlite-wal", false},
    {CleanStep::FirefoxHistory, L"sessionstore.jsonlz4", false},
    {CleanStep::FirefoxHistory, L"sessionstore-backups\\recovery.jsonlz4", false},
    {CleanStep::FirefoxHistory, L"sessionstore-backups\\previous.jsonlz4", false},
    {CleanStep::FirefoxCache, L"cache2\\index", true},
    {CleanStep::FirefoxCache, L"cache2\\entries\\3F7A0C21B9D4E5F6A7B8C9D0E1F2A3B4C5D6E7F8", true},
    {CleanStep::FirefoxCache, L"thumbnails\\5f3e1c0a9b8d7e6f.png", true},
    {CleanStep::FirefoxCache, L"jumpListCache\\dG9wIHNlY3JldA==.ico", true},
    {CleanStep::FirefoxCookies, L"cookies.sqlite", false},
    {CleanStep::FirefoxCookies, L"cookies.sqlite-wal", false},
    {CleanStep::FirefoxCookies, L"cookies.sqlite-shm", false},
    {CleanStep::FirefoxCookies, L"storage\\default\\https+++example.org\\ls\\data.sqlite", false},
    {CleanStep::FirefoxPasswords, L"logins.json", false},
    {CleanStep::FirefoxPasswords, L"logins-backup.json", false},
    {CleanStep::FirefoxPasswords, L"signons.sqlite", false},
};

// What the user keeps whatever is ticked: bookmarks, settings, extensions and their storage, keys
// and certificates, and the browser's own start-up cache.
const wchar_t* const kKept[] = {
    L"prefs.js",
    L"times.json",
    L"extensions.json",
    L"extensions\\addon@example.org.xpi",
    L"bookmarkbackups\\bookmarks-2024-01-01_3_abcdef.jsonlz4",
    L"key4.db",
    L"cert9.db",
    L"content-prefs.sqlite",
    L"storage\\default\\moz-extension+++0b3c8e3e-1f5c-4a3e-9d1f-1d2c3b4a5e6f\\idb\\3647222921.sqlite",
    L"startupCache\\startupCache.8.little",
    L"sessionCheckpoints.json",
};

const CleanStep kFirefoxSteps[] = {CleanStep::FirefoxHistory,   CleanStep::FirefoxCache,
                                   CleanStep::FirefoxCookies,   CleanStep::FirefoxPasswords,
                                   CleanStep::FirefoxDownloads, CleanStep::FirefoxPurgeDeleted};

bool heldElsewhere(const std::wstring& path) {
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
    ::CloseHandle(file);
    return false;
}

// Every file below the folder with its content; folders with an empty one.
std::map<std::string, std::string> snapshot(const std::wstring& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& entry : treeOf(folder))
        files[entry] = entry.back() == '\\' ? std::string() : readTestFile(folder + L"\\" + widen(entry));
    return files;
}

class FirefoxCurrentLayout : public MozillaFamilyTest {
  protected:
    std::wstring firefoxFolder() const { return firefoxRoot().substr(0, firefoxRoot().rfind(L'\\')); }

    void writeProfilesIni(const std::string& text) { put(firefoxFolder() + L"\\profiles.ini", text); }

    // Places and favicons databases, the traces of every option and the kept files of a profile
    // whose roaming and local folders are given (the same folder for a profile at a full path).
    std::vector<FileCase> fillProfile(const std::wstring& roaming, const std::wstring& local) {
        createPlaces(roaming + L"\\places.sqlite", PlacesGeneration::Current);
        std::vector<FileCase> cases;
        for (const auto& trace : kTraces)
            cases.push_back({trace.step, (trace.local ? local : roaming) + L"\\" + trace.name, true});
        for (const wchar_t* name : kKept)
            for (const CleanStep step : {CleanStep::FirefoxHistory, CleanStep::FirefoxCache})
                cases.push_back(
                    {step, (step == CleanStep::FirefoxCache ? local : roaming) + L"\\" + name, false});
        return cases;
    }

    void expectScrubbed(const std::wstring& folder) {
        const std::wstring places = folder + L"\\places.sqlite";
        EXPECT_EQ(querySql(places, "SELECT url FROM moz_places ORDER BY id"),
                  kKeptAddresses[0] + "|" + kKeptAddresses[1])
            << narrow(folder);
        EXPECT_EQ(querySql(places, "SELECT count(*) FROM moz_bookmarks"), "3") << narrow(folder);
        EXPECT_EQ(readableTexts(places, kRemovedTexts), "") << narrow(folder);
        EXPECT_EQ(readableTexts(folder + L"\\favicons.sqlite", kRemovedTexts), "") << narrow(folder);
    }
};

} // namespace

TEST_F(FirefoxCurrentLayout, EachOptionRemovesItsFilesInEveryProfileAndNothingElse) {
    ASSERT_EQ(::GetFileAttributesW((kLinkedProfile + L"\\sessionstore-backups").c_str()) &
                  FILE_ATTRIBUTE_REPARSE_POINT,
              static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT))
        << "the link fixture is made by the test cleaner_mozilla_link_fixture";
    const std::map<std::string, std::string> precious = snapshot(kPrecious);
    ASSERT_EQ(precious.size(), 2u);

    writeProfilesIni("[Profile1]\r\nName=linked\r\nIsRelative=0\r\nPath=" + narrow(kLinkedProfile) +
                     "\r\n\r\n[Profile0]\r\nName=default-release\r\nIsRelative=1\r\n"
                     "Path=Profiles/a1b2c3d4.default-release\r\nDefault=1\r\n\r\n"
                     "[General]\r\nStartWithLastProfile=1\r\nVersion=2\r\n");
    const std::wstring listed = L"\\a1b2c3d4.default-release";
    const std::wstring localOnly = firefoxLocalRoot() + L"\\e5f6g7h8.work";
    std::vector<FileCase> cases = fillProfile(firefoxRoot() + listed, firefoxLocalRoot() + listed);
    const std::vector<FileCase> onlyLocal = fillProfile(localOnly, localOnly);
    cases.insert(cases.end(), onlyLocal.begin(), onlyLocal.end());
    // The session backups of the linked profile are the precious folder itself: none of them is made.
    for (const FileCase& c : fillProfile(kLinkedProfile, kLinkedProfile))
        if (c.path.find(L"sessionstore-backups") == std::wstring::npos) cases.push_back(c);

    expectRemovals(cases);

    for (const std::wstring& folder : {firefoxRoot() + listed, localOnly, kLinkedProfile})
        expectScrubbed(folder);
    EXPECT_EQ(snapshot(kPrecious), precious);
    EXPECT_TRUE(pathExists(kLinkedProfile + L"\\sessionstore-backups"));
    for (const wchar_t* suffix : {L"\\places.sqlite", L"\\favicons.sqlite"})
        ::DeleteFileW((kLinkedProfile + suffix).c_str());
}

// The user declines to close Firefox: the profile it holds stays as it is, to the byte, and the
// clean neither waits for it nor stops at it.
TEST_F(FirefoxCurrentLayout, AProfileInUseIsLeftUnchangedWhenTheUserKeepsFirefoxOpen) {
    const std::wstring held = L"\\a1b2c3d4.default-release";
    const std::wstring free = L"\\x9y8z7w6.default";
    writeProfilesIni(
        "[Profile0]\r\nName=default-release\r\nIsRelative=1\r\nPath=Profiles/a1b2c3d4.default-release\r\n"
        "[Profile1]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/x9y8z7w6.default\r\n");
    for (const std::wstring& profile : {held, free}) {
        for (const FileCase& c : fillProfile(firefoxRoot() + profile, firefoxLocalRoot() + profile))
            put(c.path);
        put(firefoxRoot() + profile + L"\\history.dat");
    }
    FakeApps apps;
    const HWND firefox = apps.start("firefox.exe", "Mozilla Firefox",
                                    "--lock \"" + narrow(firefoxRoot() + held) + "\\parent.lock\"");
    ASSERT_TRUE(firefox);
    const std::map<std::string, std::string> roamingBefore = snapshot(firefoxRoot() + held);
    const std::map<std::string, std::string> localBefore = snapshot(firefoxLocalRoot() + held);

    options_.general.askCloseBrowser = 1;
    for (const char* option : {"firefox.history", "firefox.cache", "firefox.cookies", "firefox.passwords"})
        setOn(options_, *findOption(option), true);
    ProcessGuard guard(options_);
    BoxAnswerer answerer({IDC_ANSWER_NO});
    guard.AskToCloseSelectedBrowsers(OptionSetGates(options_));
    answerer.finish();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text.rfind("Firefox", 0), 0u) << answerer.seen()[0].text;

    for (const CleanStep step : kFirefoxSteps)
        run(step);

    EXPECT_EQ(::WaitForSingleObject(apps.process(firefox), 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "still running";
    EXPECT_EQ(snapshot(firefoxRoot() + held), roamingBefore);
    EXPECT_EQ(snapshot(firefoxLocalRoot() + held), localBefore);
    // The other profile is cleaned as usual.
    expectScrubbed(firefoxRoot() + free);
    for (const auto& trace : kTraces)
        EXPECT_FALSE(
            pathExists((trace.local ? firefoxLocalRoot() : firefoxRoot()) + free + L"\\" + trace.name))
            << narrow(trace.name);
    EXPECT_FALSE(pathExists(firefoxRoot() + free + L"\\history.dat"));
    apps.endAll();
}

// A Firefox closing down holds its profile a moment after its last window is gone: the clean waits
// for it to let go and then cleans the profile.
TEST_F(FirefoxCurrentLayout, AProfileIsCleanedOnceAClosingFirefoxLetsGoOfIt) {
    const std::wstring profile = firefoxRoot() + L"\\a1b2c3d4.default-release";
    put(profile + L"\\cookies.sqlite");
    FakeApps apps;
    const HWND firefox = apps.start("firefox.exe", "Mozilla Firefox",
                                    "--linger-ms 3000 --lock \"" + narrow(profile) + "\\parent.lock\"");
    ASSERT_TRUE(firefox);
    ::PostMessageW(firefox, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return !::IsWindow(firefox); }));
    ASSERT_TRUE(heldElsewhere(profile + L"\\parent.lock")) << "Firefox is still closing down";

    run(CleanStep::FirefoxCookies);

    EXPECT_FALSE(pathExists(profile + L"\\cookies.sqlite"));
    EXPECT_TRUE(apps.waitExited(firefox));
}

// A Firefox without a window that keeps its lock: the six Firefox tasks of one clean wait for it
// once, not each in turn, and the held profile is reported as skipped. The next clean waits again.
TEST_F(FirefoxCurrentLayout, AFirefoxThatKeepsItsLockIsWaitedForOncePerClean) {
    const std::wstring profile = firefoxRoot() + L"\\a1b2c3d4.default-release";
    put(profile + L"\\cookies.sqlite");
    FakeApps apps;
    const HWND firefox = apps.start("firefox.exe", "Mozilla Firefox",
                                    "--hidden --lock \"" + narrow(profile) + "\\parent.lock\"");
    ASSERT_TRUE(firefox);
    ASSERT_TRUE(heldElsewhere(profile + L"\\parent.lock"));

    auto timedRun = [&] {
        cleaner_.systemEffects().report().clear();
        cleaner_.beginRun();
        const DWORD start = ::GetTickCount();
        for (const CleanStep step : kFirefoxSteps)
            run(step);
        return ::GetTickCount() - start;
    };
    for (int clean = 0; clean < 2; ++clean) {
        const DWORD took = timedRun();
        EXPECT_GE(took, 4500u) << "clean " << clean << ": the wait for the closing Firefox";
        EXPECT_LT(took, 9000u) << "clean " << clean << ": one wait, not one per task";
        const EffectTotals totals = cleaner_.systemEffects().report().total();
        EXPECT_EQ(totals.stayed, 1u) << "clean " << clean;
        bool named = false;
        for (const OptionEffects& option : cleaner_.systemEffects().report().options())
            for (const EffectItem& item : option.items)
                named |= item.what == narrow(profile) && item.stays == "skipped: Firefox is running";
        EXPECT_TRUE(named) << "clean " << clean;
    }
    EXPECT_TRUE(pathExists(profile + L"\\cookies.sqlite"));
    apps.endAll();
}
