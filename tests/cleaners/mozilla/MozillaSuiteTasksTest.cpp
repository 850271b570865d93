/*
 * Checks the Mozilla suite and Netscape tasks of the cleaner against profiles laid out by the
 * MozillaFamilyTest fixture. The tests cover which folders each folder list walks and how the
 * history, cache, cookie, password and download steps change or remove files in those folders.
 * They also cover how an unreadable prefs file is reported and which registered install
 * directories are refused. Each test puts files with put, records install directories with
 * registerInstall, runs steps with run or expectRemovals, and then checks files or whole folder
 * lists. The fixture wipes the profile roots and the registry keys before and after each test, so
 * every test may reuse the same paths.
 */
#include "cleaners/browsers/mozilla/MozillaProfiles.h"
#include "framework/Utf8.h"
#include "framework/boxes/MessageBoxIds.h"
#include "tests/cleaners/mozilla/MozillaTestProfiles.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/BoxAnswerer.h"

#include <shlobj.h>

namespace {

// Both prefs texts share this header, so the emptied text differs from the original only in the
// two quoted values.
const char kPrefsHeader[] = "# Mozilla User Preferences\r\n\r\n";
const std::string kPrefs = std::string(kPrefsHeader) +
                           "user_pref(\"browser.download.dir\", \"C:\\\\Downloads\");\r\n"
                           "user_pref(\"browser.open.dir\", \"C:\\\\Opened\");\r\n";
// The two user_pref lines stay in the file with their values set to "", so the history task must
// rewrite the values rather than drop the lines.
const std::string kPrefsEmptied = std::string(kPrefsHeader) + "user_pref(\"browser.download.dir\", \"\");\r\n"
                                                              "user_pref(\"browser.open.dir\", \"\");\r\n";
// Ends just after the opening of the urlbar-history sequence; the toolbar sequence before it lies
// outside that sequence and must come through the history task unchanged.
const std::string kLocalStoreStart =
    "<?xml version=\"1.0\"?>\n<RDF:RDF xmlns:NC=\"http://home.netscape.com/NC-rdf#\"\n"
    "         xmlns:RDF=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <RDF:Seq RDF:about=\"chrome://navigator/content/navigator.xul#toolbars\">\n"
    "    <RDF:li RDF:resource=\"chrome://navigator/content/navigator.xul#nav-bar\"/>\n"
    "  </RDF:Seq>\n"
    "  <RDF:Seq RDF:about=\"nc:urlbar-history\">";
// Shared closing text, so the full and emptied stores differ only in what sits inside the
// urlbar-history sequence.
const std::string kLocalStoreEnd = "</RDF:Seq>\n</RDF:RDF>\n";
// Two history entries, then a newline and two spaces before the closing tag.
const std::string kLocalStore = kLocalStoreStart +
                                "\n    <RDF:li>http://visited.example/secret</RDF:li>\n"
                                "    <RDF:li>http://other.example/</RDF:li>\n  " +
                                kLocalStoreEnd;
// Start and end joined with nothing between them, so emptying must drop the whitespace after the
// entries as well as the entries.
const std::string kLocalStoreEmptied = kLocalStoreStart + kLocalStoreEnd;

} // namespace

// The four folder lists are compared whole, so both the order of the folders and repeated folders
// must match.
TEST_F(MozillaFamilyTest, SuiteFolderListsTakeEveryRegisteredInstallDirectoryAndNeverItself) {
    // Install directories lie outside the profile roots, in the scratch folder.
    const std::wstring mozillaInstall = outside() + L"\\mozilla.org\\Mozilla";
    const std::wstring netscapeInstall = outside() + L"\\Netscape\\Netscape Browser";
    // Each profile root gets one default folder with one profile in it.
    makeTestFolders(mozillaRoot() + L"\\default\\ab12cd34.slt");
    // Creating defaults\profile is what puts both defaults and defaults\profile into the expected
    // lists.
    makeTestFolders(mozillaInstall + L"\\defaults\\profile");
    makeTestFolders(netscapeRoot() + L"\\default\\ef56gh78.slt");
    makeTestFolders(netscapeInstall + L"\\defaults\\profile");
    // Two versions recording the same directory, and one without a Main key.
    registerInstall(kMozillaInstallKey, "1.7.13 (en)", mozillaInstall);
    // A second version recording the same directory adds that directory's folders to the list a
    // second time; the expected lists keep the repeat.
    registerInstall(kMozillaInstallKey, "1.8b1 (en)", mozillaInstall);
    registerInstall(kNetscapeInstallKey, "8.1", netscapeInstall);
    registerInstall(kNetscapeInstallKey, "8.1.2", netscapeInstall);
    // Creates the "1.9 (en)" version key with only a default value and no Main subkey, so it
    // records no install directory and adds nothing to any list.
    ASSERT_EQ(::RegSetValueW(HKEY_CURRENT_USER, L"Software\\mozilla.org\\Mozilla\\1.9 (en)", REG_SZ, L"x", 1),
              ERROR_SUCCESS);

    // Each level holds a single folder, so that the walk's order is the only one possible.
    const auto deep = [](const std::wstring& root, const std::wstring& profile, const std::wstring& install) {
        // Every registration of the same install repeats the defaults pair, and the install
        // directory itself never appears.
        const std::wstring defaults = install + L"\\defaults";
        // The order is root\default, then the profile, then defaults and defaults\profile once for
        // each of the two registrations.
        return FolderList{narrow(root + L"\\default"),
                          narrow(root + L"\\default\\" + profile),
                          narrow(defaults),
                          narrow(defaults + L"\\profile"),
                          narrow(defaults),
                          narrow(defaults + L"\\profile")};
    };
    // Mozilla folders come only from mozillaRoot and the Mozilla install, and Netscape folders
    // only from netscapeRoot and the Netscape install.
    const FolderList mozillaDeep = deep(mozillaRoot(), L"ab12cd34.slt", mozillaInstall);
    const FolderList netscapeDeep = deep(netscapeRoot(), L"ef56gh78.slt", netscapeInstall);
    FolderList mozillaRootAndDeep = mozillaDeep;
    // The root-and-deep list is the deep list with the profile root itself put first.
    mozillaRootAndDeep.insert(mozillaRootAndDeep.begin(), narrow(mozillaRoot()));
    FolderList netscapeRootAndDeep = netscapeDeep;
    netscapeRootAndDeep.insert(netscapeRootAndDeep.begin(), narrow(netscapeRoot()));

    // EXPECT_EQ on the vectors fails on a missing, extra, repeated or reordered folder.
    EXPECT_EQ(mozillaDeepFolders(cleaner_), mozillaDeep);
    EXPECT_EQ(mozillaRootAndDeepFolders(cleaner_), mozillaRootAndDeep);
    EXPECT_EQ(netscapeDeepFolders(cleaner_), netscapeDeep);
    EXPECT_EQ(netscapeRootAndDeepFolders(cleaner_), netscapeRootAndDeep);
}

// The Netscape history task also clears Mozilla profiles and the registered Mozilla install's
// defaults\profile, but not the install directory itself or the profile root.
TEST_F(MozillaFamilyTest, NetscapeHistoryClearsItsOwnProfilesAndThenMozillas) {
    const std::wstring install = outside() + L"\\Mozilla";
    registerInstall(kMozillaInstallKey, "1.7.13 (en)", install);
    const std::wstring mozillaProfile = mozillaRoot() + L"\\default\\ab12cd34.slt";
    const std::wstring netscapeProfile = netscapeRoot() + L"\\default\\ef56gh78.slt";
    const std::wstring installProfile = install + L"\\defaults\\profile";
    // The install directory gets the same three files as the profiles, so the test can show that a
    // file there is left alone.
    for (const std::wstring& folder : {mozillaProfile, netscapeProfile, installProfile, install}) {
        put(folder + L"\\history.dat");
        put(folder + L"\\prefs.js", kPrefs);
        put(folder + L"\\localstore.rdf", kLocalStore);
    }
    // A history file lying directly in the profile root, beside the default folder.
    put(mozillaRoot() + L"\\history.dat");

    // One run of the Netscape step has to cover the Mozilla profile, the Netscape profile and the
    // install's defaults\profile.
    run(CleanStep::NetscapeHistory);

    // In each profile folder the history file is deleted, the prefs are rewritten to kPrefsEmptied
    // and localstore.rdf is rewritten to kLocalStoreEmptied.
    for (const std::wstring& folder : {mozillaProfile, netscapeProfile, installProfile}) {
        EXPECT_FALSE(pathExists(folder + L"\\history.dat")) << narrow(folder);
        EXPECT_EQ(readTestFile(folder + L"\\prefs.js"), kPrefsEmptied) << narrow(folder);
        EXPECT_EQ(readTestFile(folder + L"\\localstore.rdf"), kLocalStoreEmptied) << narrow(folder);
    }
    // The install directory itself and the profile root are not profiles.
    EXPECT_TRUE(pathExists(install + L"\\history.dat"));
    EXPECT_EQ(readTestFile(install + L"\\prefs.js"), kPrefs);
    EXPECT_EQ(readTestFile(install + L"\\localstore.rdf"), kLocalStore);
    EXPECT_TRUE(pathExists(mozillaRoot() + L"\\history.dat"));

    // The Mozilla task on its own touches no Netscape profile.
    put(netscapeProfile + L"\\history.dat");
    // The history file is put back into the Netscape profile first, so this run shows whether the
    // Mozilla step reaches it.
    run(CleanStep::MozillaHistory);
    EXPECT_TRUE(pathExists(netscapeProfile + L"\\history.dat"));
}

// A profile whose prefs name a cache parent has only that parent's Cache folder emptied, and only
// the files directly in it; a profile with no such pref keeps its own Cache.
TEST_F(MozillaFamilyTest, SuiteCacheEmptiesOnlyTheCacheFolderThatPrefsName) {
    const std::wstring parent = outside() + L"\\Cache Parent";
    // prefs.js stores a backslash doubled inside a string, so each one in the path is written as
    // two; for example C:\T\Cache Parent becomes C:\\T\\Cache Parent.
    const std::string parentAsWritten = [&] {
        std::string doubled;
        for (const char c : narrow(parent))
            doubled += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return doubled;
    }();
    // A capacity line comes before the parent line, so the reader must pick the parent entry out
    // from among other prefs.
    const std::string prefs =
        std::string(kPrefsHeader) + "user_pref(\"browser.cache.disk.capacity\", 50000);\r\n" +
        "user_pref(\"browser.cache.disk.parent_directory\", \"" + parentAsWritten + "\");\r\n";
    put(mozillaRoot() + L"\\default\\ab12cd34.slt\\prefs.js", prefs);
    // The Netscape profile's prefs name no cache parent.
    put(netscapeRoot() + L"\\default\\ef56gh78.slt\\prefs.js", kPrefs);
    // The Netscape profile's own Cache, which is expected to survive.
    put(netscapeRoot() + L"\\default\\ef56gh78.slt\\Cache\\_CACHE_MAP_");
    put(parent + L"\\Cache\\_CACHE_MAP_");
    put(parent + L"\\Cache\\0A1B2C3Dd01");
    // A file in a subfolder of Cache, which is expected to survive.
    put(parent + L"\\Cache\\sub\\entry");
    // A file beside Cache in the parent, which is expected to survive.
    put(parent + L"\\elsewhere.txt");
    // The Mozilla profile's own Cache survives because its prefs point the cache elsewhere.
    put(mozillaRoot() + L"\\default\\ab12cd34.slt\\Cache\\_CACHE_MAP_");

    // Any message box would be closed with OK, so an unexpected box cannot stall the run; the
    // final check shows that none appeared.
    BoxAnswerer answerer(Answer::button, IDC_MESSAGE_OK);
    // Both steps run, so neither step may reach the other browser's default Cache folder.
    run(CleanStep::MozillaCache);
    run(CleanStep::NetscapeCache);

    // Only the two files lying directly in the named Cache are gone.
    EXPECT_FALSE(pathExists(parent + L"\\Cache\\_CACHE_MAP_"));
    EXPECT_FALSE(pathExists(parent + L"\\Cache\\0A1B2C3Dd01"));
    EXPECT_TRUE(pathExists(parent + L"\\Cache\\sub\\entry"));
    EXPECT_TRUE(pathExists(parent + L"\\elsewhere.txt"));
    EXPECT_TRUE(pathExists(mozillaRoot() + L"\\default\\ab12cd34.slt\\Cache\\_CACHE_MAP_"));
    EXPECT_TRUE(pathExists(netscapeRoot() + L"\\default\\ef56gh78.slt\\Cache\\_CACHE_MAP_"));
    EXPECT_TRUE(answerer.seen().empty());
}

// A prefs file that cannot be opened yields one error box, and the task still reads the next prefs
// file and empties the cache that file names.
TEST_F(MozillaFamilyTest, SuiteCacheSaysWhichPrefsFileItCouldNotOpenAndGoesOn) {
    const std::wstring locked = mozillaRoot() + L"\\default\\ab12cd34.slt\\prefs.js";
    put(locked, kPrefs);
    const std::wstring parent = outside() + L"\\cache";
    // A second prefs file one folder below the profile, without the header and with single
    // backslashes, names the cache parent.
    put(mozillaRoot() + L"\\default\\ab12cd34.slt\\z\\prefs.js",
        "user_pref(\"browser.cache.disk.parent_directory\", \"" + narrow(parent) + "\");");
    put(parent + L"\\Cache\\entry");
    // The handle shares only reading, and the test expects the cleaner's open of this prefs file
    // to fail while the handle is held.
    const HANDLE holder =
        ::CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    BoxAnswerer answerer(Answer::button, IDC_MESSAGE_OK);
    // The run ends with the box closed by the answerer; only then is the handle released.
    run(CleanStep::MozillaCache);
    ::CloseHandle(holder);

    // The box is recorded just after it closes.
    ASSERT_TRUE(answerer.waitFor(1));
    const std::vector<SeenBox> boxes = answerer.seen();
    // Exactly one box: the unreadable file is reported once, and the readable one raises nothing.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].label, "");
    EXPECT_EQ(boxes[0].text, "File open error 11"); // sharing violation
    EXPECT_TRUE(boxes[0].answered);
    // The cache named by the readable prefs file was emptied even though the earlier file failed.
    EXPECT_FALSE(pathExists(parent + L"\\Cache\\entry"));
}

// Each case names the step that must remove a file or must leave it; expectRemovals also checks
// that no step removes another step's files.
TEST_F(MozillaFamilyTest, SuiteCookiesPasswordsAndDownloadsTakeTheirFilesFromTheirFolders) {
    const std::wstring mozillaInstall = outside() + L"\\Mozilla";
    const std::wstring netscapeInstall = outside() + L"\\Netscape";
    registerInstall(kMozillaInstallKey, "1.7.13 (en)", mozillaInstall);
    registerInstall(kNetscapeInstallKey, "8.1", netscapeInstall);
    const std::wstring mozilla = mozillaRoot() + L"\\default\\ab12cd34.slt";
    const std::wstring netscape = netscapeRoot() + L"\\default\\ef56gh78.slt";
    const std::wstring mozillaDefaults = mozillaInstall + L"\\defaults\\profile";
    const std::wstring netscapeDefaults = netscapeInstall + L"\\defaults\\profile";
    // The cases expect cookies and downloads to be taken from profiles and defaults\profile but
    // not from the install directory. Mozilla password files must be digits, or no name at all,
    // before a lower-case .s: 1234a678, 12.34, .w and .S are kept. Netscape ones are any name
    // before a lower-case .r7u. Neither password step takes files from defaults\profile.
    expectRemovals({
        {CleanStep::MozillaCookies, mozilla + L"\\cookies.txt", true},
        {CleanStep::MozillaCookies, mozilla + L"\\cookperm.txt", true},
        {CleanStep::MozillaCookies, mozillaDefaults + L"\\cookies.txt", true},
        {CleanStep::MozillaCookies, mozillaInstall + L"\\cookies.txt", false},
        {CleanStep::MozillaCookies, mozillaRoot() + L"\\cookperm.txt", false},
        {CleanStep::NetscapeCookies, netscape + L"\\cookies.txt", true},
        {CleanStep::NetscapeCookies, netscapeDefaults + L"\\cookperm.txt", true},
        {CleanStep::NetscapeCookies, netscapeInstall + L"\\cookies.txt", false},

        {CleanStep::MozillaPasswords, mozilla + L"\\12345678.s", true},
        {CleanStep::MozillaPasswords, mozillaRoot() + L"\\default\\07654321.s", true},
        {CleanStep::MozillaPasswords, mozillaRoot() + L"\\.s", true},
        {CleanStep::MozillaPasswords, mozilla + L"\\1234a678.s", false},
        {CleanStep::MozillaPasswords, mozilla + L"\\12.34.s", false},
        {CleanStep::MozillaPasswords, mozilla + L"\\12345678.w", false},
        {CleanStep::MozillaPasswords, mozillaRoot() + L"\\default\\12345678.S", false},
        {CleanStep::MozillaPasswords, mozillaDefaults + L"\\12345678.s", false},
        {CleanStep::NetscapePasswords, netscape + L"\\9f3a21c0.r7u", true},
        {CleanStep::NetscapePasswords, netscapeRoot() + L"\\signons.r7u", true},
        {CleanStep::NetscapePasswords, netscape + L"\\SIGNONS.R7U", false},
        {CleanStep::NetscapePasswords, netscape + L"\\r7u", false},
        {CleanStep::NetscapePasswords, netscapeDefaults + L"\\9f3a21c0.r7u", false},

        {CleanStep::MozillaDownloads, mozillaRoot() + L"\\downloads.rdf", true},
        {CleanStep::MozillaDownloads, mozilla + L"\\downloads.rdf", true},
        {CleanStep::MozillaDownloads, mozillaDefaults + L"\\downloads.rdf", true},
        {CleanStep::MozillaDownloads, mozillaInstall + L"\\downloads.rdf", false},
        {CleanStep::NetscapeDownloads, netscapeRoot() + L"\\downloads.rdf", true},
        {CleanStep::NetscapeDownloads, netscapeDefaults + L"\\downloads.rdf", true},
        {CleanStep::NetscapeDownloads, netscapeInstall + L"\\downloads.rdf", false},
    });
}

// Without the roaming profile root the lists keep what does not depend on it, and nothing below
// the drive's root stands in for it.
TEST_F(MozillaFamilyTest, AnUnresolvedApplicationDataFolderLeavesOnlyTheOtherFolders) {
    // A registered Mozilla install still counts when the roaming AppData folder cannot be
    // resolved.
    const std::wstring install = outside() + L"\\Mozilla";
    registerInstall(kMozillaInstallKey, "1.7.13 (en)", install);
    // Only defaults is created, so defaults\profile is not expected in the list.
    makeTestFolders(install + L"\\defaults");
    // A Firefox profile under Local AppData, which does not depend on the roaming folder.
    makeTestFolders(firefoxLocalRoot() + L"\\k3x9a1b2.default");
    // The AppData shell folder is pointed at a folder that does not exist.
    RedirectedShellFolder appData(L"AppData");
    appData.redirect(outside() + L"\\missing");

    // An empty string stands for the unresolved roaming root.
    EXPECT_EQ(firefoxProfilesRoot(), "");
    EXPECT_EQ(firefoxRootAndProfileFolders(cleaner_), FolderList{});
    // The Local AppData profile is still listed for the cache.
    EXPECT_EQ(firefoxCacheProfileFolders(cleaner_),
              FolderList{narrow(firefoxLocalRoot() + L"\\k3x9a1b2.default")});
    // The Mozilla list keeps only the install's defaults folder, with no profile root or profile
    // folders.
    EXPECT_EQ(mozillaRootAndDeepFolders(cleaner_), FolderList{narrow(install + L"\\defaults")});
    // No Netscape install is registered, so nothing remains for Netscape.
    EXPECT_EQ(netscapeRootAndDeepFolders(cleaner_), FolderList{});
}

// An install directory is walked only where it is the browser's own folder: a recorded drive root,
// profile or Program Files with the browser's executable in it does not make the tasks remove files
// of those names in other people's folders; the valid install directory beside it still counts.
TEST_F(MozillaFamilyTest, RecordedFoldersThatAreNotTheBrowsersOwnAreNotWalked) {
    // FALSE: the folder is looked up but not created.
    const auto special = [](int csidl) {
        wchar_t path[MAX_PATH] = {};
        EXPECT_TRUE(::SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE)) << csidl;
        return std::wstring(path);
    };
    // Each pass records one of three folders that are not a browser's own as the install directory
    // of both browsers.
    for (const std::wstring& claimed :
         {std::wstring(L"C:\\"), special(CSIDL_PROFILE), special(CSIDL_PROGRAM_FILES)}) {
        const std::wstring install = outside() + L"\\Netscape";
        // registerInstall writes the browser's executable into the claimed folder, so that folder
        // looks like an install and has to be refused for another reason.
        registerInstall(kMozillaInstallKey, "1.7.13 (en)", claimed);
        registerInstall(kNetscapeInstallKey, "8.1", claimed);
        // A valid Netscape install recorded under a second version, beside the claimed one.
        registerInstall(kNetscapeInstallKey, "8.1.2", install);
        // Files with the names the tasks remove, placed in a subfolder of the claimed folder.
        const std::wstring decoys = claimed + L"\\photos";
        expectRemovals({
            {CleanStep::MozillaCookies, decoys + L"\\cookies.txt", false},
            {CleanStep::NetscapeHistory, decoys + L"\\history.dat", false},
            {CleanStep::NetscapeDownloads, decoys + L"\\downloads.rdf", false},
            {CleanStep::NetscapeDownloads, install + L"\\defaults\\downloads.rdf", true},
        });
        // Cleans up the claimed folder after each pass, since it lies outside the folders the
        // fixture wipes.
        removeTestTree(decoys);
        // Deletes the executables that registerInstall put into the claimed folder.
        for (const wchar_t* executable : {L"\\mozilla.exe", L"\\netscape.exe"})
            ::DeleteFileW((claimed + executable).c_str());
        // The next pass writes the valid install again.
        removeTestTree(install);
    }
}
