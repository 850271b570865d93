/*
 * Sets up and tears down the MozillaFamilyTest fixture. Its helpers write files and executables,
 * record install directories in the current user's registry, run clean steps and check which files
 * a set of steps removes. The constructor resolves the roaming and local AppData folders before
 * wipe, which needs both paths and runs again in the destructor.
 */
#include "tests/cleaners/mozilla/MozillaTestProfiles.h"

#include "framework/Utf8.h"
#include "tests/engine/registry/TestKeys.h"

#include <shlobj.h>

#include <algorithm>

// registerInstall compares its key with this constant to decide which executable to write.
const char kMozillaInstallKey[] = "Software\\mozilla.org\\Mozilla";
const char kNetscapeInstallKey[] = "Software\\Netscape\\Netscape Installer";

namespace {

// TRUE asks the shell to create the folder if it is missing; a failure is recorded as a test
// failure and yields an empty path.
std::wstring resolved(int csidl) {
    wchar_t path[MAX_PATH] = {};
    EXPECT_TRUE(::SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE)) << csidl;
    return path;
}

} // namespace

MozillaFamilyTest::MozillaFamilyTest()
    : appData_(resolved(CSIDL_APPDATA)), localAppData_(resolved(CSIDL_LOCAL_APPDATA)) {
    // Options go back to their defaults before each test.
    options_.resetToDefaults();
    // Clears anything left over from an earlier run before the test starts.
    wipe();
}

MozillaFamilyTest::~MozillaFamilyTest() {
    wipe();
}

void MozillaFamilyTest::wipe() {
    removeTestTree(appData_ + L"\\Mozilla");
    removeTestTree(appData_ + L"\\Netscape");
    removeTestTree(localAppData_ + L"\\Mozilla");
    // Both the 32-bit and the 64-bit registry views are wiped for each key.
    for (const wchar_t* key : {L"Software\\mozilla.org", L"Software\\Netscape"})
        for (REGSAM view : {kView32, kView64})
            wipeKey(HKEY_CURRENT_USER, key, view);
}

void MozillaFamilyTest::put(const std::wstring& path, const std::string& content) {
    writeTestFile(path, content);
}

// For example kMozillaInstallKey with "1.7.13 (en)" writes "Install Directory" under
// Software\mozilla.org\Mozilla\1.7.13 (en)\Main; any key other than kMozillaInstallKey gets
// netscape.exe.
void MozillaFamilyTest::registerInstall(const std::string& key, const std::string& version,
                                        const std::wstring& directory) {
    // An install directory is only used while it holds the browser.
    put(directory + (key == kMozillaInstallKey ? L"\\mozilla.exe" : L"\\netscape.exe"), "MZ");
    makeValue(HKEY_CURRENT_USER, key + "\\" + version + "\\Main", "Install Directory", narrow(directory));
}

void MozillaFamilyTest::run(CleanStep step) {
    // A step whose task reports failure fails the test, naming the step.
    ASSERT_TRUE(cleaner_.perform(step, nullptr)) << cleanStepName(step);
}

// All files exist before the first step runs, so each step is checked against every case and not
// only its own.
void MozillaFamilyTest::expectRemovals(const std::vector<FileCase>& cases) {
    for (const FileCase& c : cases)
        put(c.path);
    std::vector<CleanStep> ran;
    for (const FileCase& next : cases) {
        // A step named by several cases runs only once, at its first mention.
        if (std::find(ran.begin(), ran.end(), next.step) != ran.end()) continue;
        run(next.step);
        ran.push_back(next.step);
        for (const FileCase& c : cases) {
            // A file should be gone only if it is marked removed and its own step has already run;
            // for example, after MozillaCookies a Netscape cookie file must still be there.
            const bool gone = c.removed && std::find(ran.begin(), ran.end(), c.step) != ran.end();
            EXPECT_EQ(pathExists(c.path), !gone) << narrow(c.path) << " after " << cleanStepName(next.step)
                                                 << " (its step " << cleanStepName(c.step) << ")";
        }
    }
}
