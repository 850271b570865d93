#include "help/UpdateStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kName[] = "Quillonvastrene Portable";
const char kSite[] = "http://site.test";
const Version kRunning = {7, 7};
const std::string kHeader = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
const std::string kInformationFailed = "Getting information failed.\r\nWe recommend you to visit "
                                       "http://site.test, to download and install the latest "
                                       "version\r\n";
const std::string kFailed = "Failed\r\nPlease visit http://site.test to download the latest version\r\n";

struct ReportCase {
    const char* name;
    std::string answer;
    bool replaces;
    std::string text;
    bool hasNote;
    std::string note;
};

TEST(UpdateReport, AnswersGiveTheirStatusTexts) {
    const ReportCase cases[] = {
        {"news and a newer version for this one", kHeader + "  Spring news\n\n7.9;7.7;Get 7.9\n", true,
         "Spring news\r\n\r\n\r\nThe latest version of Quillonvastrene Portable is 7.9\r\n", true, "Get 7.9"},
        {"highest wins; the note is the line meant for 7.7",
         kHeader + "\n\n7.9;7.7;from 7.7\n8.0;6.5;from 6.5\n", true,
         "The latest version of Quillonvastrene Portable is 8.0\r\n", true, "from 7.7"},
        {"the running version is the latest", kHeader + "\n\n7.7;7.6;x\n", true,
         "The latest version of Quillonvastrene Portable is 7.7\r\nYou have the latest version\r\n", false,
         ""},
        {"a version without a minor reads .0", kHeader + "\n\n7;6.5;x\n", true,
         "The latest version of Quillonvastrene Portable is 7.0\r\nYou have the latest version\r\n", false,
         ""},
        {"newer, but no line for 7.7", kHeader + "news\n\n8.1;8.0;x\n", true,
         "news\r\n\r\n\r\nThe latest version of Quillonvastrene Portable is 8.1\r\n"
         "You have Quillonvastrene Portable 7.7\r\n"
         "We recommend you to visit http://site.test, to download and install the latest version\r\n\r\n",
         false, ""},
        {"a line for 7.7 with an empty note still counts", kHeader + "\n\n8.0;7.7\n", true,
         "The latest version of Quillonvastrene Portable is 8.0\r\n", true, ""},
        {"lines ended by CR LF hold no empty line", kHeader + "news\r\n\r\n7.9;7.7;x\r\n", false,
         kInformationFailed, false, ""},
        {"no line names two versions", kHeader + "news\n\n8.0\n\n;;\n", false, kInformationFailed, false, ""},
        {"empty body", kHeader, false, kInformationFailed, false, ""},
        {"HTTP/1.1 and no reason text", "HTTP/1.1 200\r\n\r\n\n\n7.7;7.6\n", true,
         "The latest version of Quillonvastrene Portable is 7.7\r\nYou have the latest version\r\n", false,
         ""},
        {"a 404 holds no version file", "HTTP/1.0 404 Not Found\r\n\r\nMoved\n\n8.2;7.7;new place\n", false,
         kFailed, false, ""},
        {"a status that only starts with 200", "HTTP/1.0 2000 OK\r\n\r\n\n\n7.7;7.6\n", false, kFailed, false,
         ""},
        {"no status line", "Content-Type: text/plain\r\n\r\n\n\n7.7;7.6\n", false, kFailed, false, ""},
        {"a portal's page with an empty line and semicolons",
         "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><style>\nbody{margin:0;padding:0}\n\n"
         "p{color:red;}</style><p>Sign in&nbsp;first</p></html>\n",
         false, kInformationFailed, false, ""},

        {"no end of the header", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n", false, kFailed, false,
         ""},
        {"nothing at all", "", false, kFailed, false, ""},
    };
    for (const ReportCase& c : cases) {
        const UpdateReport report = reportOnAnswer(c.answer, kName, kSite, kRunning);
        EXPECT_EQ(report.replacesStatus, c.replaces) << c.name;
        EXPECT_EQ(report.text, c.text) << c.name;
        EXPECT_EQ(report.hasUpgradeNote, c.hasNote) << c.name;
        EXPECT_EQ(report.upgradeNote, c.note) << c.name;
    }
}

TEST(UpdateReport, VersionsReadTheirLeadingDigits) {
    struct {
        const char* text;
        unsigned major, minor;
    } cases[] = {
        {"7.10", 7, 10},
        {"7", 7, 0},
        {"..8..2", 8, 2},
        {"v8.x", 0, 0},
        {"12abc.3rc", 12, 3},
        {"65537.1", 1, 1},
        {"99999999999999999999999.4", 65535, 4},
    };
    for (const auto& c : cases) {
        const Version version = parseVersion(c.text);
        EXPECT_EQ(version.major, c.major) << c.text;
        EXPECT_EQ(version.minor, c.minor) << c.text;
    }
}

} // namespace
