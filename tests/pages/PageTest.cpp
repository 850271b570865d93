// The browser, Windows and Applications pages as a user meets them in the running program: their
// boxes, Apply and Reset, quick select, and each page's CLEAR on traces planted in the prefix.
#include "tests/app/ShellFixture.h"
#include "options/ChromiumBrowsers.h"
#include "tests/fakeapp/FakeApps.h"
#include "tests/support/FileTree.h"
#include "tests/support/SavedRegistryValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Screenshot.h"

#include "framework/Utf8.h"
#include "options/OptionTable.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const UINT kMsgPageSwitch = 10035;
const int kCmdQuickSelect = 2005;
const int kCmdSave = 2007;
const int kYes = 1;
const int kNo = 2;

const int kBrowserApply = 928;
const int kBrowserReset = 930;
const int kBrowserClear = 884;
const int kPageApply = 880;
const int kWindowsClear = 883;
const int kApplicationsClear = 889;
const int kSizeEdit = 1017;
const int kSizeSpin = 1019;

const char kClearQuestion[] = "Are you sure you want to clear select items?";
const char kResetQuestion[] = "You didn't apply any changes. Do you want to reset them?";
const wchar_t kMemoryManagement[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const wchar_t kPageFileValue[] = L"ClearPageFileAtShutdown";

std::wstring specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// A trace a clean removes: a file, or a key of the current user.
struct Trace {
    bool isKey;
    std::wstring path;

    void plant() const {
        if (!isKey) {
            writeTestFile(path, "a trace");
            return;
        }
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const wchar_t data[] = L"a trace";
        ::RegSetValueExW(key, L"url1", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data);
        ::RegCloseKey(key);
    }
    bool present() const {
        if (!isKey) return pathExists(path);
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        ::RegCloseKey(key);
        return true;
    }
    void remove() const {
        if (isKey)
            ::SHDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
        else
            ::DeleteFileW(path.c_str());
    }
};

Trace file(int csidl, const std::wstring& below) {
    return {false, specialFolder(csidl) + below};
}
Trace key(const std::wstring& path) {
    return {true, path};
}

struct PageCase {
    const char* name;
    int pageId;
    int uniqueControl; // a control no other page has
    int clearId;
    bool asksFirst; // every page but Applications asks before it clears
    std::vector<Trace> traces;
};

const std::vector<PageCase>& pageCases() {
    static const std::vector<PageCase> cases = {
        {"internet-explorer", 360, 917, kBrowserClear, true,
         {key(L"Software\\Microsoft\\Internet Explorer\\TypedURLs")}},
        {"firefox", 361, 940, kBrowserClear, true,
         {file(CSIDL_APPDATA, L"\\Mozilla\\Firefox\\Profiles\\qv.default\\cookies.txt")}},
        {"safari", 362, 968, kBrowserClear, true, {file(CSIDL_APPDATA, L"\\Apple Computer\\Safari\\History.plist")}},
        {"opera", 363, 920, kBrowserClear, true, {file(CSIDL_APPDATA, L"\\Opera\\Opera\\cookies4.dat")}},
        {"mozilla", 364, 922, kBrowserClear, true,
         {file(CSIDL_APPDATA, L"\\Mozilla\\Profiles\\default\\qv.slt\\cookies.txt")}},
        {"netscape", 365, 919, kBrowserClear, true,
         {file(CSIDL_APPDATA, L"\\Netscape\\Nsb\\Profiles\\default\\qv.slt\\cookies.txt")}},
        // Every box on runs Chrome's four tasks: history, cache, cookies, passwords.
        {"chrome", 366, 1033, kBrowserClear, true,
         {file(CSIDL_LOCAL_APPDATA, L"\\Google\\Chrome\\User Data\\Default\\History"),
          file(CSIDL_LOCAL_APPDATA, L"\\Google\\Chrome\\User Data\\Default\\Cache\\f_000001"),
          file(CSIDL_LOCAL_APPDATA, L"\\Google\\Chrome\\User Data\\Default\\Cookies"),
          file(CSIDL_LOCAL_APPDATA, L"\\Google\\Chrome\\User Data\\Default\\Login Data")}},
        // The browsers built like Chrome, in the current layout.
        {"edge", 367, 1160, kBrowserClear, true,
         {file(CSIDL_LOCAL_APPDATA, L"\\Microsoft\\Edge\\User Data\\Default\\Sessions\\Session_13350000000000000"),
          file(CSIDL_LOCAL_APPDATA, L"\\Microsoft\\Edge\\User Data\\Default\\Code Cache\\js\\index"),
          file(CSIDL_LOCAL_APPDATA, L"\\Microsoft\\Edge\\User Data\\Default\\Network\\Cookies"),
          file(CSIDL_LOCAL_APPDATA, L"\\Microsoft\\Edge\\User Data\\Default\\Login Data")}},
        {"brave", 368, 1165, kBrowserClear, true,
         {file(CSIDL_LOCAL_APPDATA, L"\\BraveSoftware\\Brave-Browser\\User Data\\Default\\History"),
          file(CSIDL_LOCAL_APPDATA, L"\\BraveSoftware\\Brave-Browser\\User Data\\Default\\GPUCache\\data_0"),
          file(CSIDL_LOCAL_APPDATA, L"\\BraveSoftware\\Brave-Browser\\User Data\\Default\\Network\\Cookies"),
          file(CSIDL_LOCAL_APPDATA, L"\\BraveSoftware\\Brave-Browser\\User Data\\Default\\Login Data")}},
        {"vivaldi", 369, 1170, kBrowserClear, true,
         {file(CSIDL_LOCAL_APPDATA, L"\\Vivaldi\\User Data\\Default\\History"),
          file(CSIDL_LOCAL_APPDATA, L"\\Vivaldi\\User Data\\Default\\Cache\\Cache_Data\\f_000001"),
          file(CSIDL_LOCAL_APPDATA, L"\\Vivaldi\\User Data\\Default\\Network\\Cookies"),
          file(CSIDL_LOCAL_APPDATA, L"\\Vivaldi\\User Data\\Default\\Login Data For Account")}},
        {"windows", 374, 1134, kWindowsClear, true,
         {file(CSIDL_APPDATA, L"\\Microsoft\\Windows\\Recent\\qv-trace.txt"),
          key(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU")}},
        {"applications", 375, 952, kApplicationsClear, false,
         {key(L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List")}},
    };
    return cases;
}

// The machine-wide page-file value, put back as it was when the test ends.
class SavedPageFileValue {
  public:
    SavedPageFileValue() { existed_ = read(type_, value_); }
    ~SavedPageFileValue() {
        if (existed_) {
            write(value_);
            return;
        }
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
        ::RegDeleteValueW(key, kPageFileValue);
        ::RegCloseKey(key);
    }
    static void write(DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                    nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, kPageFileValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        ::RegCloseKey(key);
    }
    // The value's type and data; false when it does not exist.
    static bool read(DWORD& type, DWORD& value) {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = sizeof value;
        const bool found = ::RegQueryValueExW(key, kPageFileValue, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                              &size) == ERROR_SUCCESS;
        ::RegCloseKey(key);
        return found;
    }

  private:
    DWORD type_ = 0;
    DWORD value_ = 0;
    bool existed_ = false;
};


// The page-file key as a user without administrator rights meets it: readable, not writable.
// Changing permissions stays allowed, so that the old ones can be put back.
class ReadOnlyPageFileKey {
  public:
    ReadOnlyPageFileKey() {
        ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, READ_CONTROL | WRITE_DAC, &key_);
        DWORD size = 0;
        ::RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
        saved_.resize(size);
        if (::RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data(), &size) != ERROR_SUCCESS) saved_.clear();
        BYTE everyone[SECURITY_MAX_SID_SIZE] = {};
        DWORD sidSize = sizeof everyone;
        ::CreateWellKnownSid(WinWorldSid, nullptr, everyone, &sidSize);
        ::InitializeAcl(reinterpret_cast<ACL*>(acl_), sizeof acl_, ACL_REVISION);
        ::AddAccessAllowedAce(reinterpret_cast<ACL*>(acl_), ACL_REVISION, KEY_READ | WRITE_DAC | READ_CONTROL, everyone);
        SECURITY_DESCRIPTOR descriptor;
        ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        ::SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<ACL*>(acl_), FALSE);
        changed_ = !saved_.empty() && ::RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    }
    ~ReadOnlyPageFileKey() {
        if (changed_) ::RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data());
        if (key_) ::RegCloseKey(key_);
    }
    // Whether a write is refused now.
    static bool refusesWrites() {
        HKEY key = nullptr;
        const LSTATUS status = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, KEY_WRITE, &key);
        if (key) ::RegCloseKey(key);
        return status == ERROR_ACCESS_DENIED;
    }

  private:
    HKEY key_ = nullptr;
    std::vector<BYTE> saved_;
    alignas(DWORD) BYTE acl_[256] = {};
    bool changed_ = false;
};

class PageTest : public ShellTest {
  protected:
    HWND main = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        options.general.askCloseBrowser = 0;
        options.general.confirmAfterClear = 1;
    }

    void startProgram() {
        main = startWith(options);
        ASSERT_TRUE(main);
        ASSERT_TRUE(waitUntil([&] { return ::IsWindowVisible(main) != FALSE; }));
        settle(main);
    }

    // Switches to a page as the tree does and returns it.
    HWND showPage(int pageId, int uniqueControl) {
        EXPECT_EQ(::SendMessageW(main, kMsgPageSwitch, static_cast<WPARAM>(pageId), 0), 0) << "switched";
        HWND page = pageWith(main, uniqueControl);
        settle(main);
        return page;
    }

    // The Windows page of a program started with the page-file option and value both as given.
    HWND windowsPageWithPageFile(bool on) {
        SavedPageFileValue::write(on ? 1 : 0);
        options.windows.pageFileAtShutdown = on ? 1 : 0;
        startProgram();
        return showPage(374, 1134);
    }

    // Quick select's options, with a trace planted for every page (the tests remove them).
    void startWithEveryPagesTraces() {
        applyQuickSelect(options);
        options.windows.tempFolders = 0; // the test programs live in the temporary folder
        options.windows.clipboard = 0;   // the test reads the copied list from it
        for (const PageCase& page : pageCases())
            for (const Trace& trace : page.traces) trace.plant();
        startProgram();
    }

    static void click(HWND page, int id) { ::SendMessageW(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
    // A button whose handler may show a box: posted, so that the test can answer it.
    static void press(HWND page, int id) {
        ::PostMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    }
    static bool checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
    static bool enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
    static std::string textOf(HWND page, int id) {
        char text[64] = {};
        ::GetDlgItemTextA(page, id, text, sizeof text);
        return text;
    }

    // The option set as the program holds it, through its own Save.
    std::unique_ptr<OptionSet> savedOptions() {
        answering(kYes, 1, [&] { program.command(kCmdSave); });
        auto saved = std::make_unique<OptionSet>();
        EXPECT_TRUE(program.readSettings(*saved));
        return saved;
    }

    std::vector<std::string> textsOf(const std::vector<SeenBox>& boxes) {
        std::vector<std::string> texts;
        for (const SeenBox& box : boxes) texts.push_back(box.text);
        return texts;
    }
};

std::uint32_t chromiumBits() {
    std::uint32_t bits = 0;
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        bits |= browser.bit;
    return bits;
}
const std::uint32_t kChromiumBits = chromiumBits();
const std::uint32_t kAllBrowsers =
    kBitIe | kBitFirefox | kBitSafari | kBitOpera | kBitMozilla | kBitNetscape | kChromiumBits;

TEST_F(PageTest, EachPageClearRemovesItsOwnTracesAndKeepsTheOthers) {
    applyQuickSelect(options);
    options.windows.tempFolders = 0; // the test programs live in the temporary folder
    startProgram();
    for (const PageCase& page : pageCases()) {
        for (const PageCase& other : pageCases())
            for (const Trace& trace : other.traces) trace.plant();
        HWND window = showPage(page.pageId, page.uniqueControl);
        ASSERT_TRUE(window) << page.name;
        const std::vector<SeenBox> seen = answering(kYes, page.asksFirst ? 2 : 1, [&] { press(window, page.clearId); });
        settle(main);
        std::vector<std::string> expected = {"Done"};
        if (page.asksFirst) expected.insert(expected.begin(), kClearQuestion);
        EXPECT_EQ(textsOf(seen), expected) << page.name;
        for (const PageCase& other : pageCases())
            for (const Trace& trace : other.traces)
                EXPECT_EQ(trace.present(), &other != &page)
                    << page.name << "'s CLEAR and the trace " << narrow(trace.path) << " of " << other.name;
    }
    for (const PageCase& page : pageCases())
        for (const Trace& trace : page.traces) trace.remove();
}

TEST_F(PageTest, ClearAllRemovesTheTracesOfEveryPage) {
    applyQuickSelect(options);
    options.windows.tempFolders = 0; // the test programs live in the temporary folder
    for (const PageCase& page : pageCases())
        for (const Trace& trace : page.traces) trace.plant();
    startProgram();
    const std::vector<SeenBox> seen = answering(kYes, 1, [&] { program.command(kCmdClearAll); });
    settle(main);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "All selected items have been deleted.");
    for (const PageCase& page : pageCases())
        for (const Trace& trace : page.traces) {
            EXPECT_FALSE(trace.present()) << page.name << ": " << narrow(trace.path);
            trace.remove();
        }
}

// Where a rectangle of the screen lies outside another; empty when it lies inside.
std::string sticksOut(const RECT& inner, const RECT& outer) {
    std::string out;
    if (inner.left < outer.left) out += " left";
    if (inner.top < outer.top) out += " top";
    if (inner.right > outer.right) out += " right by " + std::to_string(inner.right - outer.right);
    if (inner.bottom > outer.bottom) out += " bottom by " + std::to_string(inner.bottom - outer.bottom);
    return out;
}

RECT clientOnScreen(HWND window) {
    RECT rect = {};
    ::GetClientRect(window, &rect);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The rows of a copied report: the lines naming an option, without their figures' indented items.
std::vector<std::string> rowsOf(const std::string& report) {
    std::vector<std::string> rows;
    std::size_t at = report.find("\r\n\r\n");
    while (at != std::string::npos && at < report.size()) {
        const std::size_t start = at + 2;
        at = report.find("\r\n", start);
        const std::string line = report.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!line.empty() && line[0] != ' ' && line.rfind("Total:", 0) != 0) rows.push_back(line);
    }
    return rows;
}

// The pages in the tree's order, as the rows name them.
const char* const kPagesInTreeOrder[] = {"Internet Explorer", "Mozilla Firefox", "Safari",  "Opera",
                                         "Google Chrome",     "Microsoft Edge",  "Brave",   "Vivaldi",
                                         "Windows History",   "Application History"};

int treePlaceOf(const std::string& row) {
    for (std::size_t i = 0; i < sizeof kPagesInTreeOrder / sizeof kPagesInTreeOrder[0]; ++i)
        if (row.rfind(std::string(kPagesInTreeOrder[i]) + ": ", 0) == 0) return static_cast<int>(i);
    return -1;
}

// Each row is named as its page names the box, "Internet Explorer: Delete Browsing History", and
// the rows go page by page in the tree's order.
void expectRowsNamedByTheirPages(const std::string& report) {
    const std::vector<std::string> rows = rowsOf(report);
    ASSERT_FALSE(rows.empty()) << report;
    int last = 0;
    for (const std::string& row : rows) {
        const int place = treePlaceOf(row);
        if (place < 0) {
            // A page the tree does not show still names the row by its caption and the box's
            // label ("Mozilla: Remove Cookies: 1 file"), never by an internal key or description.
            const std::size_t page = row.find(": ");
            EXPECT_TRUE(page != std::string::npos && row.find(": ", page + 2) != std::string::npos) << row;
            const std::size_t dot = row.find('.');
            EXPECT_FALSE(dot != std::string::npos && dot < row.find(':') && row.find(' ') > dot) << row;
            continue;
        }
        EXPECT_GE(place, last) << row << "\nin\n" << report;
        last = place;
    }
    EXPECT_NE(report.find("\r\nInternet Explorer: Delete Browsing History: "), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nGoogle Chrome: Clear Browsing History: "), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nWindows History: "), std::string::npos) << report;
}

RECT childRect(HWND window, int id) {
    RECT rect = {};
    ::GetWindowRect(::GetDlgItem(window, id), &rect);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The list takes what the window gains, the totals line and the buttons keep to the lower edge,
// Close to the right one; nothing leaves the client area.
void expectLaidOutFor(HWND preview, const RECT& tree, const RECT& total, const RECT& close, int dx, int dy) {
    const RECT nowTree = childRect(preview, 1302);
    const RECT nowTotal = childRect(preview, 1303);
    const RECT nowClose = childRect(preview, IDCANCEL);
    EXPECT_EQ(nowTree.right - nowTree.left, tree.right - tree.left + dx);
    EXPECT_EQ(nowTree.bottom - nowTree.top, tree.bottom - tree.top + dy);
    EXPECT_EQ(nowTotal.top, total.top + dy);
    EXPECT_EQ(nowClose.left, close.left + dx);
    EXPECT_EQ(nowClose.top, close.top + dy);
    RECT client = {};
    ::GetClientRect(preview, &client);
    EXPECT_EQ(sticksOut(nowTotal, client), "");
    EXPECT_EQ(sticksOut(nowClose, client), "");
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(preview, 1303)));
}

TEST_F(PageTest, PreviewListsEveryPagesTracesWithoutRemovingThemAndLaterWhatTheCleanRemoved) {
    startWithEveryPagesTraces();
    HWND page = showPage(372, 1003);
    ASSERT_TRUE(page);
    press(page, 1003);
    HWND preview = collectedPreview(program.processId());
    ASSERT_TRUE(preview);
    // The first option's row opened, as a user would to see the paths.
    HWND tree = ::GetDlgItem(preview, 1302);
    const LPARAM first = ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, first);
    EXPECT_NE(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, first), 0) << "the row lists its paths";
    saveScreenshot(preview, "preview-window");
    const std::string listed = copiedFrom(preview);
    for (const PageCase& c : pageCases())
        for (const Trace& trace : c.traces) {
            EXPECT_TRUE(trace.present()) << c.name << ": " << narrow(trace.path);
            const std::string text = (trace.isKey ? "HKCU\\" : "") + narrow(trace.path);
            EXPECT_NE(listed.find(text), std::string::npos) << c.name << ": " << text << " in\n" << listed;
        }
    ::PostMessageW(preview, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(waitUntil([&] { return !::IsWindow(preview); }));

    answering(kYes, 1, [&] { program.command(kCmdClearAll); });
    settle(main);

    // The tray's command opens it too; "Last clean" shows what the clean removed.
    program.command(2010);
    preview = collectedPreview(program.processId());
    ASSERT_TRUE(preview);
    ::SendMessageW(preview, WM_COMMAND, MAKEWPARAM(1306, BN_CLICKED), 0);
    saveScreenshot(preview, "preview-last-clean");
    const std::string removed = copiedFrom(preview);
    EXPECT_EQ(removed.rfind("What the last clean removed:", 0), 0u) << removed;
    expectRowsNamedByTheirPages(removed);
    for (const PageCase& c : pageCases())
        for (const Trace& trace : c.traces) {
            EXPECT_FALSE(trace.present()) << c.name << ": " << narrow(trace.path);
            const std::string text = (trace.isKey ? "HKCU\\" : "") + narrow(trace.path);
            EXPECT_NE(removed.find(text), std::string::npos) << text;
            trace.remove();
        }
    ::PostMessageW(preview, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(waitUntil([&] { return !::IsWindow(preview); }));
}

TEST_F(PageTest, PreviewRowsAreNamedByThePagesAndTheWindowResizesWithItsList) {
    startWithEveryPagesTraces();
    program.command(2010);
    HWND preview = collectedPreview(program.processId());
    ASSERT_TRUE(preview);
    expectRowsNamedByTheirPages(copiedFrom(preview));
    EXPECT_TRUE(::GetWindowLongW(preview, GWL_STYLE) & WS_MAXIMIZEBOX);

    RECT window = {};
    ::GetWindowRect(preview, &window);
    RECT client = {};
    ::GetClientRect(preview, &client);
    const RECT tree = childRect(preview, 1302);
    const RECT total = childRect(preview, 1303);
    const RECT close = childRect(preview, IDCANCEL);
    const int width = window.right - window.left + 240;
    const int height = window.bottom - window.top + 180;
    ::SetWindowPos(preview, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    settle(preview);
    expectLaidOutFor(preview, tree, total, close, 240, 180);
    saveScreenshot(preview, "preview-resized");

    ::PostMessageW(preview, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(waitUntil([&] { return ::IsZoomed(preview) != FALSE; }));
    settle(preview);
    RECT maximised = {};
    ::GetClientRect(preview, &maximised);
    expectLaidOutFor(preview, tree, total, close, maximised.right - client.right, maximised.bottom - client.bottom);
    saveScreenshot(preview, "preview-maximised");
    ::PostMessageW(preview, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(waitUntil([&] { return ::IsZoomed(preview) == FALSE; }));

    // The next Preview of the session opens at the size the user left.
    ::PostMessageW(preview, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(waitUntil([&] { return !::IsWindow(preview); }));
    program.command(2010);
    preview = collectedPreview(program.processId());
    ASSERT_TRUE(preview);
    ::GetWindowRect(preview, &window);
    EXPECT_EQ(window.right - window.left, width);
    EXPECT_EQ(window.bottom - window.top, height);
    expectLaidOutFor(preview, tree, total, close, 240, 180);
    ::PostMessageW(preview, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(waitUntil([&] { return !::IsWindow(preview); }));
    for (const PageCase& page : pageCases())
        for (const Trace& trace : page.traces) trace.remove();
}

// 20,000 cache files (made by the engine tests' fixture script): while the window collects it
// shows how far it got and answers at once, and Cancel ends it without touching a file.
TEST_F(PageTest, PreviewOfALargeCacheStaysResponsiveAndCanBeCancelled) {
    const std::wstring made = L"C:\\qv-large-cache\\Cache";
    const std::wstring profile = specialFolder(CSIDL_APPDATA) + L"\\Mozilla\\Firefox\\Profiles\\qv.large";
    makeTestFolders(profile);
    ASSERT_TRUE(::MoveFileW(made.c_str(), (profile + L"\\Cache").c_str()));
    selectNothing(options);
    options.browser.cache = kBitFirefox;
    startProgram();
    program.command(2010);
    HWND preview = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        preview = ProgramUnderTest::findWindow(program.processId(), "Preview");
        return preview && textOfWindow(::GetDlgItem(preview, 1301)).find("items so far") != std::string::npos;
    }));
    DWORD_PTR answer = 0;
    EXPECT_NE(::SendMessageTimeoutW(preview, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer), 0)
        << "the window answers while it collects";
    ::PostMessageW(preview, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(waitUntil([&] { return !::IsWindow(preview); }));
    EXPECT_TRUE(pathExists(profile + L"\\Cache\\entry0"));
    EXPECT_TRUE(pathExists(profile + L"\\Cache\\entry19999"));
    EXPECT_TRUE(exitProgram());
    EXPECT_TRUE(::MoveFileW((profile + L"\\Cache").c_str(), made.c_str()));
    removeTestTree(profile);
}

struct GuardCase {
    int pageId;
    int uniqueControl;
    const char* executable;
    const char* displayName;
};

// Each page offers to close its own browser first, when the user wants to be asked.
TEST_F(PageTest, EachBrowserPageClearOffersToCloseItsBrowser) {
    const GuardCase cases[] = {
        {360, 917, "Maxthon.exe", "Maxthon2"}, {361, 940, "firefox.exe", "Firefox"},
        {362, 968, "safari.exe", "Safari"},    {363, 920, "Opera.exe", "Opera"},
        {364, 922, "mozilla.exe", "Mozilla"},  {365, 919, "netscape.exe", "Netscape"},
        {366, 1033, "chrome.exe", "Chrome"},   {367, 1160, "msedge.exe", "Microsoft Edge"},
        {368, 1165, "brave.exe", "Brave"},     {369, 1170, "vivaldi.exe", "Vivaldi"},
    };
    FakeApps apps;
    selectNothing(options);
    options.general.askCloseBrowser = 1;
    startProgram();
    for (const GuardCase& c : cases) {
        HWND browser = apps.start(c.executable, std::string("Fake ") + c.displayName);
        ASSERT_TRUE(browser) << c.executable;
        HWND page = showPage(c.pageId, c.uniqueControl);
        ASSERT_TRUE(page) << c.executable;
        const std::vector<SeenBox> seen = answering(kYes, 3, [&] { press(page, kBrowserClear); });
        settle(main);
        ASSERT_EQ(seen.size(), 3u) << c.executable;
        EXPECT_EQ(seen[0].text, kClearQuestion);
        EXPECT_NE(seen[1].text.find(c.displayName), std::string::npos) << c.executable << ": " << seen[1].text;
        EXPECT_EQ(seen[2].text, "Done");
        EXPECT_TRUE(apps.waitExited(browser)) << c.executable << " closed on Yes";
    }
}

// A running browser keeps its profile's files open; the user declines to close it. The CLEAR
// still runs, as the prompt says, removes none of what the browser holds and ends.
TEST_F(PageTest, DeclinedCloseLeavesTheFilesOfTheRunningBrowserAndEnds) {
    const std::wstring profile = specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Vivaldi\\User Data\\Default";
    std::vector<std::wstring> held;
    for (const wchar_t* name : {L"\\History", L"\\Cache\\Cache_Data\\data_0", L"\\Network\\Cookies", L"\\Login Data"}) {
        held.push_back(profile + name);
        writeTestFile(held.back(), "held by the browser");
    }
    std::vector<FileHandle> handles;
    for (const std::wstring& path : held) {
        // As the browser opens them: shared for reading and writing, never for deleting.
        handles.emplace_back(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_NE(handles.back().get(), INVALID_HANDLE_VALUE) << narrow(path);
    }
    selectNothing(options);
    options.general.askCloseBrowser = 1;
    options.browser.history = options.browser.cache = options.browser.cookies = options.browser.passwords =
        findChromiumBrowser("vivaldi")->bit;
    FakeApps apps;
    HWND browser = apps.start("vivaldi.exe", "Fake Vivaldi");
    ASSERT_TRUE(browser);
    startProgram();
    HWND page = showPage(369, 1170);
    ASSERT_TRUE(page);

    BoxAnswerer answerer({kYes, kNo, kYes}, {}, program.processId());
    press(page, kBrowserClear);
    ASSERT_TRUE(answerer.waitFor(3));
    settle(main);
    const std::vector<SeenBox> seen = answerer.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, kClearQuestion);
    EXPECT_NE(seen[1].text.find("Vivaldi is open."), std::string::npos) << seen[1].text;
    EXPECT_EQ(seen[2].text, "Done");
    EXPECT_TRUE(::IsWindow(browser)) << "declined: the browser keeps running";
    for (const std::wstring& path : held) EXPECT_EQ(readTestFile(path), "held by the browser") << narrow(path);
    handles.clear();
    removeTestTree(specialFolder(CSIDL_LOCAL_APPDATA) + L"\\Vivaldi");
}

struct SizeCase {
    const wchar_t* typed;
    const char* shownAtOnce;
    const char* shownAfterLeaving;
    bool dirty;
};

TEST_F(PageTest, IndexDatSizeBoxCorrectsWhatIsTypedWhenLeftAndMarksChanges) {
    options.ie.maxIndexDatSize = 10;
    startProgram();
    HWND page = showPage(360, 917);
    ASSERT_TRUE(page);
    EXPECT_EQ(textOf(page, kSizeEdit), "10");
    const SizeCase cases[] = {
        {L"abc", "0", "1", true}, {L"250", "250", "100", true}, {L"0", "0", "1", true},
        {L"37", "37", "37", true}, {L"10", "10", "10", false},
    };
    for (const SizeCase& c : cases) {
        const std::string typed = narrow(c.typed);
        ::SetDlgItemTextW(page, kSizeEdit, c.typed);
        EXPECT_EQ(textOf(page, kSizeEdit), c.shownAtOnce) << typed;
        EXPECT_EQ(enabled(page, kBrowserApply), c.dirty) << typed;
        ::SendMessageW(::GetDlgItem(page, kSizeEdit), WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(textOf(page, kSizeEdit), c.shownAfterLeaving) << typed;
        const LRESULT position = ::SendMessageW(::GetDlgItem(page, kSizeSpin), UDM_GETPOS, 0, 0);
        EXPECT_EQ(HIWORD(position), 0) << typed;
        EXPECT_EQ(std::to_string(LOWORD(position)), c.shownAfterLeaving) << typed << ": the up-down control follows";
        click(page, kBrowserReset);
        EXPECT_EQ(textOf(page, kSizeEdit), "10") << typed;
        EXPECT_FALSE(enabled(page, kBrowserApply)) << typed;
    }

    ::SetDlgItemTextW(page, kSizeEdit, L"37");
    click(page, kBrowserApply);
    EXPECT_EQ(savedOptions()->ie.maxIndexDatSize, 37u);
}

TEST_F(PageTest, ApplyOnOneBrowserPageRebuildsTheWordsFromEveryBrowserPage) {
    selectNothing(options);
    // Bits no page shows (the never offered startup deletion, an unknown one) go with the rebuild.
    options.browser.history = kAllBrowsers | kBitIeIndexDatAtStartup | 0x1000;
    options.browser.cache = kBitOpera | kBitIeIndexDat;
    options.browser.downloads = kBitFirefox;
    startProgram();
    HWND page = showPage(364, 922);
    ASSERT_TRUE(page);
    click(page, 918); // Mozilla history off
    click(page, 922); // Mozilla cache on
    EXPECT_TRUE(enabled(page, kBrowserApply));
    click(page, kBrowserApply);
    EXPECT_FALSE(enabled(page, kBrowserApply));
    const std::unique_ptr<OptionSet> saved = savedOptions();
    EXPECT_EQ(saved->browser.history, kAllBrowsers & ~kBitMozilla);
    EXPECT_EQ(saved->browser.cache, kBitOpera | kBitIeIndexDat | kBitMozilla);
    EXPECT_EQ(saved->browser.downloads, kBitFirefox);
}

TEST_F(PageTest, FirefoxBookmarksFollowTheAppliedHistoryBox) {
    selectNothing(options);
    options.browser.history = kBitFirefox;
    options.browser.bookmarks = kBitFirefox;
    startProgram();
    HWND page = showPage(361, 940);
    ASSERT_TRUE(page);
    EXPECT_TRUE(enabled(page, 977));
    click(page, 940);
    EXPECT_TRUE(enabled(page, 977)) << "not before Apply";
    click(page, kBrowserApply);
    EXPECT_FALSE(enabled(page, 977));
    EXPECT_FALSE(checked(page, 977));
    std::unique_ptr<OptionSet> saved = savedOptions();
    EXPECT_EQ(saved->browser.history & kBitFirefox, 0u);
    EXPECT_EQ(saved->browser.bookmarks & kBitFirefox, 0u) << "stored off although it was ticked";

    click(page, 940);
    EXPECT_FALSE(enabled(page, 977)) << "ticking history offers bookmarks only after Apply";
    click(page, kBrowserApply);
    EXPECT_TRUE(enabled(page, 977));
}

TEST_F(PageTest, DirtyFirefoxClearAnsweredNoDoesNothingAndYesResetsThenAsks) {
    selectNothing(options);
    options.browser.cookies = kBitFirefox;
    const Trace cookies = file(CSIDL_APPDATA, L"\\Mozilla\\Firefox\\Profiles\\qv.default\\cookies.txt");
    cookies.plant();
    startProgram();
    HWND page = showPage(361, 940);
    ASSERT_TRUE(page);
    click(page, 953); // cookies off, not applied

    std::vector<SeenBox> seen = answering(kNo, 1, [&] { press(page, kBrowserClear); });
    settle(main);
    EXPECT_EQ(textsOf(seen), std::vector<std::string>{kResetQuestion});
    EXPECT_TRUE(cookies.present());
    EXPECT_FALSE(checked(page, 953)) << "the unapplied change stays";
    EXPECT_TRUE(enabled(page, kBrowserApply));

    seen = answering(kYes, 3, [&] { press(page, kBrowserClear); });
    settle(main);
    EXPECT_EQ(textsOf(seen), (std::vector<std::string>{kResetQuestion, kClearQuestion, "Done"}));
    EXPECT_TRUE(checked(page, 953)) << "reset to the applied value";
    EXPECT_FALSE(enabled(page, kBrowserApply));
    EXPECT_FALSE(cookies.present());
    cookies.remove();
}

// The other pages clear by the applied options and leave the unapplied change pending.
TEST_F(PageTest, DirtySafariClearAsksOnlyTheClearQuestionAndKeepsTheChange) {
    selectNothing(options);
    options.browser.history = kBitSafari;
    const Trace history = file(CSIDL_APPDATA, L"\\Apple Computer\\Safari\\History.plist");
    history.plant();
    startProgram();
    HWND page = showPage(362, 968);
    ASSERT_TRUE(page);
    click(page, 968); // history off, not applied
    const std::vector<SeenBox> seen = answering(kYes, 2, [&] { press(page, kBrowserClear); });
    settle(main);
    EXPECT_EQ(textsOf(seen), (std::vector<std::string>{kClearQuestion, "Done"}));
    EXPECT_FALSE(history.present()) << "cleared by the applied option";
    EXPECT_FALSE(checked(page, 968)) << "the change stays pending";
    EXPECT_TRUE(enabled(page, kBrowserApply));
    history.remove();
}

TEST_F(PageTest, QuickSelectTicksEveryPageShareAndLeavesTheOptionsOutsideIt) {
    SavedPageFileValue savedValue;
    SavedPageFileValue::write(0);
    selectNothing(options);
    options.opera.speedDial = 0;
    options.browser.history = kBitFirefox; // bookmarks are kept only with history
    options.browser.bookmarks = kBitFirefox;
    options.apps.acrobatCollections = 1;
    startProgram();
    const std::vector<SeenBox> seen = answering(kYes, 1, [&] { program.command(kCmdQuickSelect); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text.substr(0, 32), "Most options have been selected.");

    const std::unique_ptr<OptionSet> saved = savedOptions();
    EXPECT_EQ(saved->browser.history, kAllBrowsers | kBitIeIndexDat);
    EXPECT_EQ(saved->browser.cookies, kAllBrowsers | kBitIeIndexDat);
    EXPECT_EQ(saved->browser.downloads, kAllBrowsers & ~kChromiumBits);
    EXPECT_EQ(saved->browser.purge, kBitFirefox);
    EXPECT_EQ(saved->browser.bookmarks, kBitFirefox) << "bookmarks as they were";
    EXPECT_EQ(saved->opera.speedDial, 0) << "Speed Dial as it was";
    EXPECT_EQ(saved->apps.acrobatCollections, 1) << "collections as they were";
    EXPECT_EQ(saved->apps.acrobatHistory, 1);
    EXPECT_EQ(saved->apps.skypeOnQuit, 1);
    EXPECT_EQ(saved->windows.pageFileAtShutdown, 1);
    DWORD type = 0, value = 0;
    ASSERT_TRUE(SavedPageFileValue::read(type, value));
    EXPECT_EQ(value, 1u);

    HWND firefox = showPage(361, 940);
    EXPECT_TRUE(enabled(firefox, 977));
    EXPECT_TRUE(checked(firefox, 940));
}

TEST_F(PageTest, WindowsApplyWithThePageFileBoxOffWritesZero) {
    SavedPageFileValue savedValue;
    HWND page = windowsPageWithPageFile(true);
    ASSERT_TRUE(page);
    EXPECT_TRUE(checked(page, 1134));
    click(page, 1134);
    click(page, kPageApply);
    DWORD type = 0, value = 1;
    ASSERT_TRUE(SavedPageFileValue::read(type, value)) << "written, not deleted";
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(savedOptions()->windows.pageFileAtShutdown, 0);
}

// Without administrator rights the value cannot be written: the option is still kept, and the
// user is told once instead of believing the page file is wiped.
TEST_F(PageTest, PageFileValueThatCannotBeWrittenIsReportedOnceAndTheOptionKept) {
    SavedPageFileValue savedValue;
    HWND page = windowsPageWithPageFile(false);
    ASSERT_TRUE(page);
    ReadOnlyPageFileKey readOnly;
    ASSERT_TRUE(ReadOnlyPageFileKey::refusesWrites());
    click(page, 1134);
    const std::vector<SeenBox> seen = answering(kYes, 1, [&] { press(page, kPageApply); }, "page-file-not-written");
    settle(main);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Warning");
    EXPECT_EQ(seen[0].text.rfind("The setting 'Clear Page File (swap file) at PC shutdown' could not be written", 0), 0u)
        << seen[0].text;
    EXPECT_FALSE(enabled(page, kPageApply));
    DWORD type = 0, value = 0;
    ASSERT_TRUE(SavedPageFileValue::read(type, value));
    EXPECT_EQ(value, 0u) << "Windows kept its setting";
    EXPECT_EQ(savedOptions()->windows.pageFileAtShutdown, 1) << "the option is stored all the same";
}

TEST_F(PageTest, ApplicationsClearWithNothingOnOnlySaysDone) {
    selectNothing(options);
    startProgram();
    HWND page = showPage(375, 952);
    ASSERT_TRUE(page);
    const std::vector<SeenBox> seen = answering(kYes, 1, [&] { press(page, kApplicationsClear); });
    settle(main);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Confirmation");
    EXPECT_EQ(seen[0].text, "Done");
}

// Skype's database is rewritten in place: the page asks the user to quit Skype first even when
// only the purge is on, and the clear at exit leaves Skype alone instead of asking.
TEST_F(PageTest, SkypeGuardRunsForThePurgeAloneAndNotAtExit) {
    FakeApps apps;
    ASSERT_TRUE(apps.start("skype.exe", "Skype", "--hidden"));
    selectNothing(options);
    options.apps.skypePurge = 1;
    options.apps.mediaPlayer = 1; // something to clear at exit
    options.settings.clearOnExit = 1;
    startProgram();
    HWND page = showPage(375, 952);
    ASSERT_TRUE(page);
    std::vector<SeenBox> seen = answering(kNo, 3, [&] { press(page, kApplicationsClear); });
    settle(main);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].caption, "Try again...");
    EXPECT_EQ(seen[1].caption, "Warning");
    EXPECT_EQ(seen[2].text, "Done");

    // Exit clears twice: the clean it starts asks about Skype once; the exit's own share does not.
    BoxAnswerer answerer(Answer::button, kNo, {}, program.processId());
    program.command(kCmdExit);
    EXPECT_TRUE(program.waitForExit());
    answerer.finish();
    seen = answerer.seen();
    std::vector<std::string> captions;
    for (const SeenBox& box : seen) captions.push_back(box.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Try again...", "Warning"}));
}

TEST_F(PageTest, SavedTreeStateIsTheExpansionTheTreeShows) {
    startProgram();
    HWND tree = treeOf(main);
    ASSERT_TRUE(tree);
    const auto root = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_TRUE(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)))
        << "What to Clear has its pages";
    EXPECT_EQ(savedOptions()->general.treeState & 0x1u, 0x1u);

    ::SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root));
    EXPECT_EQ(savedOptions()->general.treeState & 0x1u, 0u) << "Save writes the tree as it is";
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    ASSERT_TRUE(exitProgram());
    OptionSet saved;
    ASSERT_TRUE(program.readSettings(saved));
    EXPECT_EQ(saved.general.treeState & 0x1u, 0x1u);
}

TEST_F(PageTest, BrowserHintPageShowsItsTextAndNeverAsksToReset) {
    startProgram();
    HWND page = showPage(345, 605);
    ASSERT_TRUE(page);
    HWND text = ::GetDlgItem(page, 1048);
    EXPECT_TRUE(::IsWindowVisible(text));
    EXPECT_EQ(textOf(page, 1048), "To clear browser history, please select your browser(s).");
    saveScreenshot(main, "page-browser-hint");
    press(page, 605); // hidden Apply: nothing
    ::PostMessageW(page, WM_COMMAND, IDCANCEL, 0);
    settle(main);
    BoxAnswerer answerer(Answer::button, kYes, {}, program.processId());
    EXPECT_EQ(::SendMessageW(main, kMsgPageSwitch, 374, 0), 0);
    settle(main);
    answerer.finish();
    EXPECT_TRUE(answerer.seen().empty());
}

struct PageOnView {
    const char* name;
    int pageId;
    int uniqueControl;
};
const PageOnView kEveryPage[] = {
    {"browser-hint", 345, 605}, {"settings", 349, 697},   {"shredder", 350, 1029},     {"internet-explorer", 360, 917},
    {"firefox", 361, 940},      {"safari", 362, 968},     {"opera", 363, 920},         {"mozilla", 364, 922},
    {"netscape", 365, 919},     {"chrome", 366, 1033},    {"edge", 367, 1160},         {"brave", 368, 1165},
    {"vivaldi", 369, 1170},     {"what-to-clear", 372, 1003}, {"windows", 374, 1134}, {"applications", 375, 952},
    {"about", 388, 550},        {"check-updates", 389, 1042},
};

// From the default size, each page shows whole: the window grows for a larger page, inside the
// screen's work area, and never shrinks back for a smaller one.
TEST_F(PageTest, EveryPageShowsWholeFromTheDefaultWindowSize) {
    startProgram();
    RECT before = {};
    ::GetWindowRect(main, &before);
    // The default size, or larger where the first page needs it.
    EXPECT_GE(before.right - before.left, 650);
    EXPECT_GE(before.bottom - before.top, 450);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT largest = before;
    for (const PageOnView& shown : kEveryPage) {
        HWND page = showPage(shown.pageId, shown.uniqueControl);
        ASSERT_TRUE(page) << shown.name;
        RECT visible = {};
        RECT pageRect = {};
        ::GetWindowRect(page, &pageRect);
        const RECT client = clientOnScreen(main);
        ::IntersectRect(&visible, &pageRect, &client);
        for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child)) continue;
            RECT rect = {};
            ::GetWindowRect(child, &rect);
            EXPECT_EQ(sticksOut(rect, visible), "") << shown.name << ": control " << ::GetDlgCtrlID(child);
        }
        RECT window = {};
        ::GetWindowRect(main, &window);
        EXPECT_EQ(sticksOut(window, work), "") << shown.name;
        EXPECT_GE(window.right - window.left, largest.right - largest.left) << shown.name << ": never shrinks";
        EXPECT_GE(window.bottom - window.top, largest.bottom - largest.top) << shown.name << ": never shrinks";
        largest = window;
        EXPECT_TRUE(saveScreenshot(main, std::string("fit-page-") + shown.name));
    }
    EXPECT_GT(largest.right - largest.left, 650) << "a larger page made the window larger";
}

TEST_F(PageTest, ALargerWindowTheUserChoseKeepsItsSize) {
    options.general.windowLeft = options.general.windowTop = 10;
    options.general.windowWidth = 1000;
    options.general.windowHeight = 760;
    startProgram();
    for (const PageOnView& shown : kEveryPage) ASSERT_TRUE(showPage(shown.pageId, shown.uniqueControl)) << shown.name;
    RECT window = {};
    ::GetWindowRect(main, &window);
    EXPECT_EQ(window.right - window.left, 1000);
    EXPECT_EQ(window.bottom - window.top, 760);
    // Saved at exit as the window's own size.
    ASSERT_TRUE(exitProgram());
    OptionSet saved;
    ASSERT_TRUE(program.readSettings(saved));
    EXPECT_EQ(saved.general.windowWidth, 1000u);
    EXPECT_EQ(saved.general.windowHeight, 760u);
}

// Visual styles as Windows shows them to a program with the common controls 6 manifest.
class LightTheme {
  public:
    LightTheme() {
        HKEY key = nullptr;
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
        ::RegCloseKey(key);
        saved_.emplace_back(std::make_unique<SavedRegistryValue>(kKey, L"ThemeActive"));
        saved_.emplace_back(std::make_unique<SavedRegistryValue>(kKey, L"DllName"));
        saved_.emplace_back(std::make_unique<SavedRegistryValue>(kKey, L"ColorName"));
        saved_.emplace_back(std::make_unique<SavedRegistryValue>(kKey, L"SizeName"));
        wchar_t windows[MAX_PATH] = {};
        ::GetWindowsDirectoryW(windows, MAX_PATH);
        styles_ = std::wstring(windows) + L"\\resources\\themes\\light\\light.msstyles";
        set(L"ThemeActive", L"1");
        set(L"DllName", styles_);
        set(L"ColorName", L"Blue");
        set(L"SizeName", L"NormalSize");
    }
    bool available() const { return pathExists(styles_); }

  private:
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
    void set(const wchar_t* name, const std::wstring& value) const {
        ::RegSetValueExW(saved_.front()->key(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    std::vector<std::unique_ptr<SavedRegistryValue>> saved_;
    std::wstring styles_;
};

TEST_F(PageTest, ScreenshotsOfEveryPageTheBoxesAndTheTrayMenuWithVisualStyles) {
    LightTheme theme;
    ASSERT_TRUE(theme.available());
    selectNothing(options); // the box shots come from a CLEAR
    startProgram();
    for (const PageOnView& shot : kEveryPage) {
        HWND page = showPage(shot.pageId, shot.uniqueControl);
        ASSERT_TRUE(page) << shot.name;
        EXPECT_TRUE(::IsWindowVisible(page)) << shot.name;
        EXPECT_TRUE(saveScreenshot(main, std::string("styled-page-") + shot.name));
    }
    HWND windows = showPage(374, 1134);
    answering(kYes, 2, [&] { press(windows, kWindowsClear); }, "styled-box");
    const UINT kMsgTrayIcon = 10001;
    ::PostMessageW(main, kMsgTrayIcon, 150, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = ::FindWindowW(L"#32768", nullptr)) && ::IsWindowVisible(menu); }));
    settle(main);
    EXPECT_TRUE(saveScreenshot(menu, "styled-tray-menu"));
    ::PostMessageW(main, WM_CANCELMODE, 0, 0);
    waitUntil([&] { return !::IsWindowVisible(menu); });
}

} // namespace
