// A program's folder below the roaming application data, emptied before and after each test, with
// a cleaner, the stand-in programs and the reasons the clean gave for what stayed.
#pragma once

#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"
#include "tests/fakeapp/FakeApps.h"
#include "tests/support/FileTree.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SettingsFileFixture : public ::testing::Test {
  protected:
    explicit SettingsFileFixture(const wchar_t* folderName) : folderName_(folderName) {}
    void SetUp() override {
        folder_ = widen(specialFolderPath(CSIDL_APPDATA)) + L"\\" + folderName_;
        ASSERT_NE(L"\\" + folderName_, folder_);
        removeTestTree(folder_);
        makeTestFolders(folder_);
    }
    void TearDown() override {
        apps.endAll();
        removeTestTree(folder_);
    }

    // "<path>: <why>" for each item the report lists as staying.
    std::vector<std::string> stayReasons() {
        std::vector<std::string> reasons;
        for (const OptionEffects& option : cleaner.systemEffects().report().options())
            for (const EffectItem& item : option.items)
                if (item.staying()) reasons.push_back(item.what + ": " + item.stays);
        return reasons;
    }

    OptionSet options;
    Cleaner cleaner{options};
    FakeApps apps;
    std::wstring folderName_, folder_;
};
