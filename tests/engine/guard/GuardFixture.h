// The guard with its own option set, and stand-in programs that are ended after every test.
#pragma once

#include "engine/process/ProcessGuard.h"
#include "options/OptionTable.h"
#include "tests/fakeapp/FakeApps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class GuardFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        options.resetToDefaults();
        for (const OptionRef& option : checkboxOptions())
            setOn(options, option, false);
        options.general.askCloseBrowser = 1;
    }
    void TearDown() override { apps.endAll(); }

    bool running(HWND window) const { return ::WaitForSingleObject(apps.process(window), 0) == WAIT_TIMEOUT; }
    bool logged(const std::string& line) const {
        const auto lines = apps.logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    OptionSet options;
    FakeApps apps;
    ProcessGuard guard{options};
};
