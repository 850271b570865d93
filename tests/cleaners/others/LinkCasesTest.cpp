// The user's documents behind a folder link or a second name met by the clean tasks in their own
// trees: every byte of them stays, whatever the task and whether it shreds or not.
#include "tests/cleaners/others/BrowserFixture.h"

#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::wstring kDocuments = L"C:\\qv-link-cases\\Documents";

// Windows trims a trailing dot off a plain path: "sub." is reached under this form only.
std::wstring literal(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

void expectDocumentsIntact(const char* what) {
    EXPECT_EQ("thesis, final version\n", readTestFile(kDocuments + L"\\thesis.docx")) << what;
    EXPECT_EQ("album\n", readTestFile(kDocuments + L"\\Photos\\album.dat")) << what;
    EXPECT_EQ("beach\n", readTestFile(kDocuments + L"\\Photos\\Trip\\beach.dat")) << what;
    EXPECT_EQ("history\n", readTestFile(kDocuments + L"\\Profile\\History")) << what;
}

struct LinkCase {
    const char* what;
    CleanStep step;
    std::wstring met;                 // the link or second name the task meets (make-link-cases.sh)
    bool secondName;                  // a second name of the thesis rather than a folder link
    std::vector<std::wstring> traces; // real files the task removes on its way, made before it runs
};

} // namespace

TEST(LinkCases, NoTaskRemovesOrOverwritesAByteBehindAFolderLinkOrASecondName) {
    expectDocumentsIntact("the link cases are built by make-link-cases.sh (ctest)");
    const std::wstring opera = roamingAppData() + L"\\Opera\\Opera";
    const std::wstring recovery = localAppData() + L"\\Microsoft\\Internet Explorer\\Recovery";
    const std::wstring brave = localAppData() + L"\\BraveSoftware\\Brave-Browser\\User Data";
    const LinkCase cases[] = {
        {"Opera's cache folder as a link",
         CleanStep::OperaCache,
         opera + L"\\cache4",
         false,
         {opera + L"\\images\\a.png"}},
        {"Opera's thumbnails as a link",
         CleanStep::OperaSpeedDial,
         opera + L"\\thumbnails",
         false,
         {opera + L"\\speeddial.ini"}},
        {"a second name of the thesis, shredded",
         CleanStep::IeLastSession,
         recovery + L"\\Last Active\\tab.dat",
         true,
         {recovery + L"\\Last Active\\frame.dat"}},
        {"a real folder \"sub.\" beside a link \"sub\"",
         CleanStep::IeLastSession,
         recovery + L"\\High\\Last Active\\sub",
         false,
         {recovery + L"\\High\\Last Active\\sub.\\tab.dat"}},
        {"a Chromium \"Default\" profile as a link",
         chromiumStep("brave", ChromiumItem::History),
         brave + L"\\Default",
         false,
         {brave + L"\\Profile 1\\History"}},
    };
    for (const LinkCase& c : cases) {
        const DWORD attributes = ::GetFileAttributesW(c.met.c_str());
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes) << c.what;
        ASSERT_EQ(!c.secondName, (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) << c.what;
        for (const std::wstring& trace : c.traces)
            writeTestFile(literal(trace), "trace");
        OptionSet options;
        RecordingCleaner cleaner(options); // shredding on

        ASSERT_TRUE(cleaner.perform(c.step, nullptr)) << c.what;

        expectDocumentsIntact(c.what);
        for (const std::wstring& trace : c.traces)
            EXPECT_FALSE(pathExists(literal(trace))) << c.what;
        if (c.secondName) {
            EXPECT_FALSE(pathExists(c.met)) << c.what << ": the name itself goes";
            EXPECT_EQ(0u, cleaner.shredded.count(narrow(c.met))) << c.what << ": unshredded";
        }
    }
}
