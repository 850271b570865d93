// The "Cookies to keep" page as a user meets it: the list read from cookies-to-keep.txt beside
// the program, hosts typed or pasted and added, removed, Apply writing the file, Reset and the
// unapplied-changes question, and a broken file said plainly.
#include "tests/pages/PageFixture.h"

#include "pages/CookiesToKeepPageIds.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

const int kPageCookiesToKeep = 377;
const int kPageSettings = 349;

std::vector<std::string> keptShown(HWND page) {
    std::vector<std::string> hosts;
    const HWND list = ::GetDlgItem(page, IDC_COOKIES_KEPT);
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[300] = {};
        ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        hosts.push_back(narrow(text));
    }
    return hosts;
}

// A list view of another process is asked through memory of that process: the messages carry
// pointers that the system does not carry across.
class RemoteListView {
  public:
    explicit RemoteListView(HWND list) : list_(list) {
        DWORD id = 0;
        ::GetWindowThreadProcessId(list, &id);
        process_ = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        memory_ = static_cast<char*>(::VirtualAllocEx(process_, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteListView() {
        ::VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
        ::CloseHandle(process_);
    }
    std::string text(int row, int column) {
        LVITEMW item = {};
        item.iSubItem = column;
        item.cchTextMax = 200;
        item.pszText = reinterpret_cast<wchar_t*>(memory_ + 1024);
        ::WriteProcessMemory(process_, memory_, &item, sizeof item, nullptr);
        ::SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_));
        wchar_t text[201] = {};
        ::ReadProcessMemory(process_, memory_ + 1024, text, 200 * sizeof(wchar_t), nullptr);
        return narrow(text);
    }
    void select(int row) {
        LVITEMW item = {};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        ::WriteProcessMemory(process_, memory_, &item, sizeof item, nullptr);
        ::SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_));
    }

  private:
    HWND list_;
    HANDLE process_ = nullptr;
    char* memory_ = nullptr;
};

} // namespace

class CookiesToKeepPageTest : public PageTest {
  protected:
    std::wstring keepFile() const { return program.folder() + L"\\cookies-to-keep.txt"; }
    std::string keepFileText() const {
        std::ifstream in(narrow(keepFile()), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeKeepFile(const std::string& text) const {
        std::ofstream(narrow(keepFile()), std::ios::binary) << text;
    }
    HWND showCookiesPage() { return showPage(kPageCookiesToKeep, IDC_COOKIES_KEPT); }
    void type(HWND page, const std::string& text) { ::SetDlgItemTextA(page, IDC_COOKIES_HOST, text.c_str()); }
};

TEST_F(CookiesToKeepPageTest, AddRemoveApplyAndResetGoThroughTheFileBesideTheProgram) {
    writeKeepFile("# mine\r\nbank.test\r\n");
    startProgram();
    HWND page = showCookiesPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(keptShown(page), std::vector<std::string>{"bank.test"});
    EXPECT_FALSE(enabled(page, IDC_COOKIES_APPLY));

    type(page, "  https://user@Mail.Example.COM:8443/inbox?x=1 ");
    click(page, IDC_COOKIES_ADD);
    EXPECT_EQ(keptShown(page), (std::vector<std::string>{"bank.test", "mail.example.com"}));
    EXPECT_EQ(textOf(page, IDC_COOKIES_HOST), "");
    EXPECT_TRUE(enabled(page, IDC_COOKIES_APPLY));
    EXPECT_EQ(keepFileText(), "# mine\r\nbank.test\r\n") << "nothing is written before Apply";

    type(page, "not a host");
    std::vector<SeenBox> seen = answering(kYes, 1, [&] { press(page, IDC_COOKIES_ADD); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("\"not a host\" is not a host name"), std::string::npos) << seen[0].text;
    EXPECT_EQ(keptShown(page).size(), 2u);

    click(page, IDC_COOKIES_APPLY);
    EXPECT_FALSE(enabled(page, IDC_COOKIES_APPLY));
    std::string text = keepFileText();
    EXPECT_NE(text.find("\r\nbank.test\r\nmail.example.com\r\n"), std::string::npos) << text;

    // Removing the selected host (the added one was selected as it came), then Reset, brings back
    // what the file holds.
    ::SendDlgItemMessageW(page, IDC_COOKIES_KEPT, LB_SETSEL, FALSE, -1);
    ::SendDlgItemMessageW(page, IDC_COOKIES_KEPT, LB_SETSEL, TRUE, 0);
    click(page, IDC_COOKIES_REMOVE);
    EXPECT_EQ(keptShown(page), std::vector<std::string>{"mail.example.com"});
    click(page, IDC_COOKIES_RESET);
    EXPECT_EQ(keptShown(page), (std::vector<std::string>{"bank.test", "mail.example.com"}));
    EXPECT_FALSE(enabled(page, IDC_COOKIES_APPLY));
    EXPECT_TRUE(exitProgram());
}

TEST_F(CookiesToKeepPageTest, LeavingUnappliedChangesAsksAndABrokenFileIsSaidAndLeftAlone) {
    const std::string broken = "example.com\r\nnot a host\r\n";
    writeKeepFile(broken);
    startProgram();
    HWND page = showCookiesPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(keptShown(page).empty());
    const std::string note = textOf(page, IDC_COOKIES_NOTE);
    EXPECT_NE(note.find("cookies-to-keep.txt, line 2"), std::string::npos) << note;

    type(page, "example.org");
    click(page, IDC_COOKIES_ADD);
    std::vector<SeenBox> seen =
        answering(kNo, 1, [&] { ::PostMessageW(main, kMsgPageSwitch, kPageSettings, 0); });
    settle(main);
    EXPECT_EQ(textsOf(seen), std::vector<std::string>{kResetQuestion});
    EXPECT_TRUE(::IsWindowVisible(page)) << "No stays on the page with its changes";
    EXPECT_EQ(keptShown(page), std::vector<std::string>{"example.org"});

    seen = answering(kYes, 1, [&] { ::PostMessageW(main, kMsgPageSwitch, kPageSettings, 0); });
    settle(main);
    EXPECT_EQ(textsOf(seen), std::vector<std::string>{kResetQuestion});
    EXPECT_FALSE(::IsWindowVisible(page));
    EXPECT_TRUE(keptShown(page).empty()) << "Yes resets to the file";
    EXPECT_EQ(keepFileText(), broken) << "the broken file is left as it is";
    EXPECT_TRUE(exitProgram());
}

// With the keyboard alone: a host typed into its box and Enter adds it, and Tab reaches every
// control of the page.
TEST_F(CookiesToKeepPageTest, TheKeyboardAloneAddsAHostAndReachesEveryControl) {
    startProgram();
    HWND page = showCookiesPage();
    ASSERT_TRUE(page);
    HWND box = ::GetDlgItem(page, IDC_COOKIES_HOST);
    RECT at = {};
    ::GetWindowRect(box, &at);
    ASSERT_TRUE(pressAndSlideOff({at.left + 4, (at.top + at.bottom) / 2}));
    ASSERT_TRUE(waitUntil([&] { return focusOfThreadOf(main) == box; }));
    ASSERT_TRUE(typeKeys("e x a m p l e period o r g Return"));
    EXPECT_TRUE(waitUntil([&] { return keptShown(page) == std::vector<std::string>{"example.org"}; }))
        << (keptShown(page).empty() ? "" : keptShown(page)[0]);
    EXPECT_TRUE(enabled(page, IDC_COOKIES_APPLY));

    std::set<int> reached;
    for (int key = 0; key < 30; ++key) {
        HWND before = focusOfThreadOf(main);
        ASSERT_TRUE(typeKeys("Tab"));
        ASSERT_TRUE(waitUntil([&] { return focusOfThreadOf(main) != before; }));
        HWND focus = focusOfThreadOf(main);
        if (::GetParent(focus) == page) reached.insert(::GetDlgCtrlID(focus));
    }
    for (int id :
         {IDC_COOKIES_FOUND, IDC_COOKIES_KEEP, IDC_COOKIES_UNKEEP, IDC_COOKIES_KEPT, IDC_COOKIES_HOST,
          IDC_COOKIES_ADD, IDC_COOKIES_REMOVE, IDC_COOKIES_APPLY, IDC_COOKIES_RESET})
        EXPECT_TRUE(reached.count(id)) << "Tab never reached control " << id;
    click(page, IDC_COOKIES_RESET);
    EXPECT_TRUE(exitProgram());
}

// The sites found in the browsers' cookie files are listed, read without a change, each with the
// browsers that hold it; Keep moves the chosen ones to the list.
TEST_F(CookiesToKeepPageTest, TheSitesWithCookiesAreListedWithTheirBrowsersAndKeepMovesThem) {
    const std::string mozillaCookies = "# Netscape HTTP Cookie File\r\n"
                                       ".mail.example.com\tTRUE\t/\tFALSE\t2000000000\tsid\tm1\r\n"
                                       "tracker.test\tFALSE\t/\tFALSE\t2000000000\tuid\tt1\r\n";
    const std::string netscapeCookies =
        "#HttpOnly_.mail.example.com\tTRUE\t/\tFALSE\t2000000000\tsid\tn1\r\n";
    const Trace mozilla = file(CSIDL_APPDATA, L"\\Mozilla\\Profiles\\default\\qv.slt\\cookies.txt");
    const Trace netscape = file(CSIDL_APPDATA, L"\\Netscape\\Nsb\\Profiles\\default\\qv.slt\\cookies.txt");
    writeTestFile(mozilla.path, mozillaCookies);
    writeTestFile(netscape.path, netscapeCookies);
    startProgram();
    HWND page = showCookiesPage();
    ASSERT_TRUE(page);
    HWND found = ::GetDlgItem(page, IDC_COOKIES_FOUND);
    ASSERT_TRUE(waitUntil([&] { return textOf(page, IDC_COOKIES_SCAN_STATUS).find("2 sites") == 0; }))
        << textOf(page, IDC_COOKIES_SCAN_STATUS);
    RemoteListView list(found);
    const auto cell = [&](int row, int column) { return list.text(row, column); };
    ASSERT_EQ(::SendMessageW(found, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(cell(0, 0), "mail.example.com");
    EXPECT_EQ(cell(0, 1), "Mozilla, Netscape");
    EXPECT_EQ(cell(1, 0), "tracker.test");
    EXPECT_EQ(cell(1, 1), "Mozilla");
    EXPECT_EQ(readTestFile(mozilla.path), mozillaCookies) << "the list is read, never changed";
    EXPECT_EQ(readTestFile(netscape.path), netscapeCookies);

    list.select(0);
    click(page, IDC_COOKIES_KEEP);
    EXPECT_EQ(keptShown(page), std::vector<std::string>{"mail.example.com"});
    EXPECT_EQ(cell(0, 2), "kept");
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_TRUE(saveScreenshot(main, "cookies-to-keep-found"));
    click(page, IDC_COOKIES_APPLY);
    EXPECT_NE(keepFileText().find("\r\nmail.example.com\r\n"), std::string::npos);
    EXPECT_TRUE(exitProgram());
    mozilla.remove();
    netscape.remove();
}
