// Profiles laid out the way the three browsers leave them, in the prefix's real special folders,
// with the install-directory keys in the real registry; all of it removed before and after each test.
#pragma once

#include "engine/run/Cleaner.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MozillaFamilyTest : public ::testing::Test {
  protected:
    MozillaFamilyTest();
    ~MozillaFamilyTest() override;

    // Application Data\Mozilla\Firefox\Profiles and the others; created on demand by put().
    std::wstring firefoxRoot() const { return appData_ + L"\\Mozilla\\Firefox\\Profiles"; }
    std::wstring firefoxLocalRoot() const { return localAppData_ + L"\\Mozilla\\Firefox\\Profiles"; }
    std::wstring mozillaRoot() const { return appData_ + L"\\Mozilla\\Profiles"; }
    std::wstring netscapeRoot() const { return appData_ + L"\\Netscape\\Nsb\\Profiles"; }
    // A folder outside the profiles, for install directories and cache folders.
    std::wstring outside() const { return scratch_.wide(); }

    // Writes the file, creating its folders.
    void put(const std::wstring& path, const std::string& content = "content");
    // Records an install directory under "<key>\<version>\Main" and puts the browser's executable
    // in it.
    void registerInstall(const std::string& key, const std::string& version, const std::wstring& directory);

    // Runs the task of a step through the cleaner, as the clean does.
    void run(CleanStep step);

    // A file of a fixture, the step that must remove it or, with removed false, leave it.
    struct FileCase {
        CleanStep step;
        std::wstring path;
        bool removed;
    };
    // Creates every file, then runs each step once, in the order of first mention; after each
    // step every file that a step run so far must remove is gone and every other file is there.
    void expectRemovals(const std::vector<FileCase>& cases);

    OptionSet options_;
    Cleaner cleaner_{options_};

  private:
    void wipe();

    std::wstring appData_;
    std::wstring localAppData_;
    ScratchFolder scratch_;
};

extern const char kMozillaInstallKey[];  // "Software\mozilla.org\Mozilla"
extern const char kNetscapeInstallKey[]; // "Software\Netscape\Netscape Installer"
