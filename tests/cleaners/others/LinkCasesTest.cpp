// The user's documents behind a folder link or a second name met by the clean tasks in their own
// trees: every byte of them stays, whatever the task and whether it shreds or not.
#include "tests/cleaners/others/BrowserFixture.h"

#include "framework/Utf8.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Built by make-link-cases.sh (ctest).
const std::wstring kDocuments = L"C:\\qv-link-cases\\Documents";
const std::wstring kStaging = L"C:\\qv-link-cases\\staging";

// Windows trims a trailing dot off a plain path: "sub." is reached under this form only.
std::wstring literal(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

void expectDocumentsIntact(const char* what) {
    EXPECT_EQ("thesis, final version\n", readTestFile(kDocuments + L"\\thesis.docx")) << what;
    EXPECT_EQ("album\n", readTestFile(kDocuments + L"\\Photos\\album.dat")) << what;
    EXPECT_EQ("beach\n", readTestFile(kDocuments + L"\\Photos\\Trip\\beach.dat")) << what;
}

struct LinkCase {
    const char* what;
    CleanStep step;
    const wchar_t* staged;            // in the staging folder: "photos" (a folder link) or "thesis.dat" (a second name)
    std::wstring placed;              // where the task meets it
    std::vector<std::wstring> traces; // real files the task removes on its way, made before it runs
};

class LinkCases : public BrowserFixture {};

} // namespace

TEST_F(LinkCases, NoTaskRemovesOrOverwritesAByteBehindAFolderLinkOrASecondName) {
    expectDocumentsIntact("the link cases are built by make-link-cases.sh (ctest)");
    ASSERT_TRUE(pathExists(kStaging + L"\\photos") && pathExists(kStaging + L"\\thesis.dat"));
    const std::wstring opera = roamingAppData() + L"\\Opera\\Opera";
    const std::wstring recovery = localAppData() + L"\\Microsoft\\Internet Explorer\\Recovery";
    const std::wstring dotted = recovery + L"\\High\\Last Active\\sub.";
    const LinkCase cases[] = {
        {"Opera's cache folder as a link", CleanStep::OperaCache, L"photos", opera + L"\\cache4",
         {opera + L"\\images\\a.png"}},
        {"Opera's thumbnails as a link", CleanStep::OperaSpeedDial, L"photos", opera + L"\\thumbnails",
         {opera + L"\\speeddial.ini"}},
        {"a second name of the document, shredded", CleanStep::IeLastSession, L"thesis.dat",
         recovery + L"\\Last Active\\tab.dat", {recovery + L"\\Last Active\\frame.dat"}},
        {"a real folder \"sub.\" beside a link \"sub\"", CleanStep::IeLastSession, L"photos",
         recovery + L"\\High\\Last Active\\sub", {dotted + L"\\tab.dat"}},
    };
    for (const LinkCase& c : cases) {
        makeTestFolders(c.placed.substr(0, c.placed.rfind(L'\\')));
        ::CreateDirectoryW(literal(dotted).c_str(), nullptr);
        for (const std::wstring& trace : c.traces) writeTestFile(literal(trace), "trace");
        const std::wstring staged = kStaging + L"\\" + c.staged;
        ASSERT_TRUE(::MoveFileW(staged.c_str(), c.placed.c_str())) << c.what;
        OptionSet options;
        RecordingCleaner cleaner(options);

        ASSERT_TRUE(cleaner.perform(c.step, nullptr)) << c.what;

        expectDocumentsIntact(c.what);
        for (const std::wstring& trace : c.traces) EXPECT_FALSE(pathExists(literal(trace))) << c.what;
        if (c.staged == std::wstring(L"thesis.dat")) {
            EXPECT_FALSE(pathExists(c.placed)) << c.what << ": the second name itself goes";
            EXPECT_TRUE(cleaner.shredded.empty()) << c.what << ": nothing is overwritten";
        }
        if (pathExists(c.placed)) ::MoveFileW(c.placed.c_str(), staged.c_str()); // Wine cannot remove a Unix link
        for (const std::wstring& trace : c.traces) ::DeleteFileW(literal(trace).c_str());
        ::RemoveDirectoryW(literal(dotted).c_str());
    }
    removeTestTree(recovery);
}
