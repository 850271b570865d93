// The preview window: what it lists, how its rows are named, how it resizes, and a large
// collection it can cancel.
#include "tests/pages/PageFixture.h"

namespace {

// The rows of a copied report: the lines naming an option, without their figures' indented items.
std::vector<std::string> rowsOf(const std::string& report) {
    std::vector<std::string> rows;
    std::size_t at = report.find("\r\n\r\n");
    while (at != std::string::npos && at < report.size()) {
        const std::size_t start = at + 2;
        at = report.find("\r\n", start);
        const std::string line =
            report.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!line.empty() && line[0] != ' ' && line.rfind("Total:", 0) != 0) rows.push_back(line);
    }
    return rows;
}

// The pages in the tree's order, as the rows name them.
std::vector<std::string> pagesInTreeOrder() {
    std::vector<std::string> pages = {"Internet Explorer", "Mozilla Firefox", "Safari", "Opera"};
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        pages.push_back(browser.pageLabel);
    for (int row = 1; row < kFirefoxBrowserCount; ++row)
        pages.push_back(kFirefoxBrowsers[row].pageLabel);
    pages.push_back("Windows History");
    pages.push_back("Application History");
    return pages;
}

int treePlaceOf(const std::string& row) {
    static const std::vector<std::string> pages = pagesInTreeOrder();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (row.rfind(pages[i] + ": ", 0) == 0) return static_cast<int>(i);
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
    expectLaidOutFor(preview, tree, total, close, maximised.right - client.right,
                     maximised.bottom - client.bottom);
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
        for (const Trace& trace : page.traces)
            trace.remove();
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

} // namespace
