// The page "Browser folders" in the running program: a portable browser beside the program's
// folder is offered and added, folders that cannot be cleaned are refused with their reason, Apply
// writes the list without the drive's letter and Reset reads it back.
#include "tests/pages/PageFixture.h"

namespace {

const int kPage = 376;
const int kList = 1180;
const int kRemove = 1181;
const int kPath = 1182;
const int kAdd = 1184;
const int kFound = 1185;
const int kAddFound = 1186;
const int kStatus = 1187;
const int kApply = 1188;
const int kReset = 1189;

LRESULT countOf(HWND page, int id) {
    return ::SendDlgItemMessageW(page, id, LB_GETCOUNT, 0, 0);
}

// As a click or the arrow keys select an item.
void select(HWND page, int id, int index) {
    ::SendDlgItemMessageW(page, id, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
}

TEST_F(PageTest, BrowserFoldersOffersAddsRefusesAppliesAndResets) {
    const std::wstring parent = program.folder().substr(0, program.folder().rfind(L'\\'));
    const std::wstring firefox = parent + L"\\FirefoxPortable\\Data\\profile";
    makeTree(firefox, {L"prefs.js", L"cookies.sqlite"});
    startProgram();
    HWND page = showPage(kPage, kList);
    ASSERT_TRUE(page);

    // Every control a user works is reached with the Tab key.
    for (int id : {kList, kPath, kAdd, kFound, 1183})
        EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(page, id), GWL_STYLE) & WS_TABSTOP) << id;

    ASSERT_EQ(countOf(page, kFound), 1);
    EXPECT_EQ(countOf(page, kList), 0);
    EXPECT_FALSE(enabled(page, kAddFound));
    select(page, kFound, 0);
    ASSERT_TRUE(enabled(page, kAddFound));
    press(page, kAddFound);
    ASSERT_TRUE(waitUntil([&] { return countOf(page, kList) == 1; }));
    EXPECT_EQ(countOf(page, kFound), 0);
    EXPECT_TRUE(enabled(page, kApply));

    const std::string programFolder = narrow(program.folder());
    const struct {
        std::string folder;
        std::string reason;
    } refused[] = {
        {"C:\\", "a drive's root"},
        {programFolder, "holds or is this program's folder"},
        {narrow(parent) + "\\FirefoxPortable",
         "no Firefox profile, Chromium user data folder or Chromium profile"},
        {narrow(firefox), ""}, // already listed
    };
    for (const auto& folder : refused) {
        ::SetDlgItemTextW(page, kPath, widen(folder.folder).c_str());
        const std::vector<SeenBox> boxes = answering(kYes, 1, [&] { press(page, kAdd); });
        ASSERT_EQ(boxes.size(), 1u) << folder.folder;
        EXPECT_EQ(boxes[0].text,
                  folder.reason.empty()
                      ? "This folder is in the list already.\n" + folder.folder
                      : "This folder cannot be cleaned: " + folder.reason + ".\n" + folder.folder);
    }
    EXPECT_EQ(countOf(page, kList), 1);
    EXPECT_TRUE(saveScreenshot(main, "browser-folders-page"));

    press(page, kApply);
    ASSERT_TRUE(waitUntil([&] { return !enabled(page, kApply); }));
    const std::string list = readTestFile(program.folder() + L"\\browser-folders.txt");
    EXPECT_NE(list.find("\nfirefox\t" + narrow(firefox).substr(2) + "\r\n"), std::string::npos) << list;

    select(page, kList, 0);
    press(page, kRemove);
    ASSERT_TRUE(waitUntil([&] { return countOf(page, kList) == 0; }));
    EXPECT_EQ(countOf(page, kFound), 1) << "offered again";
    press(page, kReset);
    ASSERT_TRUE(waitUntil([&] { return countOf(page, kList) == 1; }));
    EXPECT_FALSE(enabled(page, kApply));

    ASSERT_TRUE(exitProgram());
    removeTestTree(parent + L"\\FirefoxPortable");
}

// A damaged list is shown for what it is: the page says that none of its folders is cleaned.
TEST_F(PageTest, BrowserFoldersSaysWhyAListCleansNothing) {
    writeTestFile(program.folder() + L"\\browser-folders.txt", "firefox\tC:\\Portable\\profile\r\n"
                                                               "firefox\t\\\\server\\share\\profile\r\n");
    startProgram();
    HWND page = showPage(kPage, kList);
    ASSERT_TRUE(page);
    wchar_t status[512] = {};
    ::GetDlgItemTextW(page, kStatus, status, 512);
    EXPECT_EQ(narrow(status), "browser-folders.txt is broken (line 2: a share or device path): none of its "
                              "folders is cleaned. Apply writes the list above in its place.");
    EXPECT_EQ(countOf(page, kList), 0);
    ASSERT_TRUE(exitProgram());
}

} // namespace
