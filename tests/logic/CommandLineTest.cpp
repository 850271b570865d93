#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kKeys = {"ie.history", "chrome.history", "chrome.cache", "chromebeta.cache",
                                        "windows.recentItems"};

using Words = std::vector<std::string>;

struct ParseCase {
    Words words;
    CommandAction action;
    bool close;
    std::vector<std::string> selection; // as the run gets it: table order, each once
    std::string report;
};

TEST(CommandLine, RightWordsGiveTheirRequest) {
    const ParseCase cases[] = {
        {{"/?"}, CommandAction::Usage, false, {}, ""},
        {{"-HELP"}, CommandAction::Usage, false, {}, ""},
        {{"/list"}, CommandAction::List, false, {}, ""},
        {{"/CLEAN"}, CommandAction::Clean, false, {}, ""},
        {{"/clean", "/close"}, CommandAction::Clean, true, {}, ""},
        {{"/close", "/clean", "/report", "C:\\logs\\clean log.txt"},
         CommandAction::Clean,
         true,
         {},
         "C:\\logs\\clean log.txt"},
        {{"/preview", "/select", "windows.recentItems,Chrome.*,ie.history,chrome.cache"},
         CommandAction::Preview,
         false,
         {"ie.history", "chrome.history", "chrome.cache", "windows.recentItems"},
         ""},
        // "chrome.*" is the chrome scope, not every key that starts with "chrome".
        {{"/clean", "/select", "chrome.*"},
         CommandAction::Clean,
         false,
         {"chrome.history", "chrome.cache"},
         ""},
    };
    for (const ParseCase& c : cases) {
        const CommandRequest request = parseCommandLine(c.words, kKeys);
        const std::string said = c.words.front() + (c.words.size() > 1 ? " " + c.words[1] : "");
        EXPECT_EQ(request.error, "") << said;
        EXPECT_EQ(request.action, c.action) << said;
        EXPECT_EQ(request.close, c.close) << said;
        EXPECT_EQ(request.select, !c.selection.empty()) << said;
        EXPECT_EQ(request.selection, c.selection) << said;
        EXPECT_EQ(request.reportPath, c.report) << said;
    }
}

TEST(CommandLine, WrongWordsSayWhichWord) {
    const struct {
        Words words;
        std::string error;
    } cases[] = {
        {{}, "no command: /clean, /preview, /list or /?"},
        {{"clean"}, "unexpected word \"clean\""},
        {{"/clean", "/quiet"}, "unknown word \"/quiet\""},
        {{"/clean", "/preview"}, "\"/preview\" with another command"},
        {{"/clean", "/report"}, "\"/report\" needs a file name"},
        {{"/clean", "/report", "a", "/report", "b"}, "\"/report\" given twice"},
        {{"/clean", "/select"}, "\"/select\" needs a list of option keys"},
        {{"/clean", "/select", "chrome.cache,firefox.cache"},
         "/select: unknown option key \"firefox.cache\""},
        {{"/clean", "/select", "chrome.cache,,ie.history"},
         "/select: an empty item in \"chrome.cache,,ie.history\""},
        {{"/clean", "/select", "opera.*"}, "/select: unknown option key \"opera.*\""},
        {{"/clean", "/select", "*"}, "/select: unknown option key \"*\""},
        {{"/clean", "/close", "/close"}, "\"/close\" given twice"},
        {{"/preview", "/close"}, "/close goes with /clean only"},
        {{"/list", "/report", "x.txt"}, "/report and /select go with /clean or /preview only"},
        {{"/?", "/select", "ie.history"}, "/report and /select go with /clean or /preview only"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCommandLine(c.words, kKeys).error, c.error);
}

TEST(CommandLine, ExitCodesAndUsageAgree) {
    EXPECT_EQ(exitCodeAfterClean(0), kExitAllWent);
    EXPECT_EQ(exitCodeAfterClean(1), kExitItemsStayed);
    const std::string usage = usageText();
    for (const char* line :
         {"  0  the clean ended", "  1  the command line is wrong", "  2  the clean ended and some",
          "  3  refused", "  4  settings.dat is unreadable"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
}

TEST(CommandLine, ListLinesLineUpTheLabels) {
    EXPECT_EQ(listLine("chrome.cache", "Clear Cache", true), "[x] chrome.cache                Clear Cache");
    EXPECT_EQ(listLine("ie.history", "", false), "[ ] ie.history");
    EXPECT_EQ(listLine(std::string(30, 'k'), "L", false), "[ ] " + std::string(30, 'k') + " L");
}

} // namespace
