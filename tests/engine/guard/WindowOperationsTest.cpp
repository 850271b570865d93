#include "tests/engine/guard/GuardFixture.h"

namespace {

using WindowLists = GuardFixture;
using WindowOperations = GuardFixture;

const ListedWindow* withTitle(const WindowList& list, const std::string& title) {
    for (const ListedWindow& window : list)
        if (window.title == title) return &window;
    return nullptr;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The log lines that start with the event, after the first `skip` lines.
std::vector<std::string> eventsAfter(const std::vector<std::string>& lines, size_t skip,
                                     const std::string& event) {
    std::vector<std::string> found;
    for (size_t i = skip; i < lines.size(); ++i)
        if (lines[i].compare(0, event.size() + 1, event + " ") == 0)
            found.push_back(lines[i].substr(event.size() + 1));
    return found;
}

} // namespace

TEST_F(WindowLists, EachTitleOnceWithItsExecutableAndNeverTheShell) {
    HWND letter = apps.start("writer.exe", "Letter");
    HWND copy = apps.start("reader.exe", "Letter");
    HWND hidden = apps.start("Tray.exe", "Tray helper", "--hidden");
    HWND shell = apps.start("iexplore.exe", "Program Manager");
    ASSERT_TRUE(letter && copy && hidden && shell);

    const WindowList visible = ListVisibleWindows();
    const ListedWindow* entry = withTitle(visible, "Letter");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->handle == letter || entry->handle == copy);
    EXPECT_TRUE(endsWith(entry->path, entry->handle == letter ? "\\writer.exe" : "\\reader.exe"))
        << entry->path;
    EXPECT_EQ(std::count_if(visible.begin(), visible.end(),
                            [](const ListedWindow& w) { return w.title == "Letter"; }),
              1);
    EXPECT_FALSE(withTitle(visible, "Tray helper"));
    EXPECT_FALSE(withTitle(visible, "Program Manager"));

    const WindowList all = ListAllWindows();
    const ListedWindow* tray = withTitle(all, "TRAY HELPER");
    ASSERT_TRUE(tray);
    EXPECT_TRUE(endsWith(tray->path, "\\TRAY.EXE")) << tray->path;
    EXPECT_EQ(tray->handle, hidden);
    EXPECT_EQ(tray->pid, ::GetProcessId(apps.process(hidden)));
    EXPECT_FALSE(withTitle(all, "PROGRAM MANAGER"));
    EXPECT_TRUE(findWindowOf(all, {"Tray", "tray.exe"}));

    EXPECT_FALSE(guard.IsProgramRunning({"Internet Explorer", "iexplore.exe"}, false));
    EXPECT_FALSE(guard.IsProgramRunning({"Tray", "tray.exe"}, false));
    EXPECT_TRUE(guard.IsProgramRunning({"Tray", "tray.exe"}, true));
}

TEST_F(WindowOperations, OnlyWindowsWithABrowserTitleAreClosed) {
    const std::vector<std::string> closing = {"Notes - Mozilla Firefox", "Start - Mozilla",
                                              "Speed Dial - Opera"};
    const std::vector<std::string> staying = {"Opera - Opera", "Program Manager", "Letter"};
    std::vector<HWND> closingWindows, stayingWindows;
    closingWindows.push_back(apps.start("firefox.exe", closing[0]));
    closingWindows.push_back(apps.start("mozilla.exe", closing[1]));
    closingWindows.push_back(apps.start("Opera.exe", closing[2]));
    stayingWindows.push_back(apps.start("Opera.exe", staying[0]));
    stayingWindows.push_back(apps.start("iexplore.exe", staying[1]));
    stayingWindows.push_back(apps.start("writer.exe", staying[2]));
    for (HWND window : closingWindows)
        ASSERT_TRUE(window);
    for (HWND window : stayingWindows)
        ASSERT_TRUE(window);

    guard.CloseAllBrowserWindows();

    for (size_t i = 0; i < closing.size(); ++i)
        EXPECT_TRUE(apps.waitExited(closingWindows[i])) << closing[i];
    for (size_t i = 0; i < staying.size(); ++i) {
        ASSERT_TRUE(apps.sync(stayingWindows[i], staying[i]));
        EXPECT_FALSE(logged("close " + staying[i]));
    }
}

TEST_F(WindowOperations, HiddenTwiceThenEveryWindowIsShownOnceInHidingOrder) {
    HWND home = apps.start("iexplore.exe", "Home - Windows Internet Explorer");
    HWND notes = apps.start("firefox.exe", "Notes - Mozilla Firefox");
    HWND letter = apps.start("writer.exe", "Letter");
    HWND shell = apps.start("Opera.exe", "Program Manager");
    ASSERT_TRUE(home && notes && letter && shell);
    const size_t before = apps.logLines().size();

    guard.HideAllBrowserWindows();
    EXPECT_FALSE(::IsWindowVisible(home));
    EXPECT_FALSE(::IsWindowVisible(notes));
    EXPECT_TRUE(::IsWindowVisible(letter));
    EXPECT_TRUE(::IsWindowVisible(shell));

    HWND news = apps.start("netscape.exe", "News - Netscape");
    ASSERT_TRUE(news);
    guard.HideAllBrowserWindows();
    EXPECT_FALSE(::IsWindowVisible(news));

    const auto beforeShowing = apps.logLines();
    guard.ShowHiddenBrowserWindows();
    guard.ShowHiddenBrowserWindows(); // nothing left to show
    const auto hidden = eventsAfter(beforeShowing, before, "hidden");
    EXPECT_EQ(hidden.size(), 3u);
    EXPECT_EQ(hidden.back(), "News - Netscape");
    EXPECT_EQ(eventsAfter(apps.logLines(), beforeShowing.size(), "shown"), hidden);
    for (HWND window : {home, notes, news})
        EXPECT_TRUE(::IsWindowVisible(window));
}

TEST_F(WindowOperations, MinimizingLeavesTheShellWindowAlone) {
    HWND letter = apps.start("writer.exe", "Letter");
    HWND shell = apps.start("iexplore.exe", "Program Manager");
    ASSERT_TRUE(letter && shell);

    guard.MinimizeAllWindows();

    EXPECT_TRUE(::IsIconic(letter));
    EXPECT_FALSE(::IsIconic(shell));
    EXPECT_TRUE(logged("minimized Letter"));
    EXPECT_FALSE(logged("minimized Program Manager"));
}
