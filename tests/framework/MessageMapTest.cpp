/*
 * Checks the static tables that a Window subclass hands to dispatchMessageMap: plain messages
 * matched by number, WM_COMMAND by control id and notification code or by an id range, and
 * WM_NOTIFY by control and code. MappedWindow appends a line to calls for each handler that runs,
 * so each test sends messages synchronously and compares the list. Messages that match no entry
 * must get the default processing. The last tests check that a handler's exception does not escape
 * the window procedure, and that the window and its object can each be let go of first.
 */
#include "framework/Window.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Messages from WM_APP up are free for private use; kUnmapped deliberately has no table entry.
const UINT kPing = WM_APP + 1;
const UINT kThrow = WM_APP + 2;
const UINT kUnmapped = WM_APP + 3;
// Id 101 lies between kSave and kName and is never mapped; the preset range covers 200 to 209.
const int kSave = 100;
const int kName = 102;
const int kFirstPreset = 200;
const int kLastPreset = 209;
const int kTree = 300;

class MappedWindow : public Window {
  public:
    MappedWindow() { CreateEx(0, testWindowClass(), "Mapped", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr); }
    ~MappedWindow() override {
        // keepWindow lets a test destroy the object while leaving its window alive.
        if (handle() && !keepWindow) Destroy();
    }

    std::vector<std::string> calls;
    bool keepWindow = false;

  private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return dispatchMessageMap(*this, message, wParam, lParam, result);
    }
    LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
        calls.push_back("ping");
        // The answer is wParam + lParam, for example 2 and 3 give 5, so a test can tell the
        // handler's result from the default 0.
        return static_cast<LRESULT>(wParam + lParam);
    }
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    void OnSaveClicked() { calls.push_back("save clicked"); }
    void OnSaveDoubleClicked() { calls.push_back("save double-clicked"); }
    void OnNameChanged() { calls.push_back("name changed"); }
    // A range handler is given the id that matched, so a click on 200 records "preset 200".
    void OnPreset(int id) { calls.push_back("preset " + std::to_string(id)); }
    LRESULT OnTreeClick(NMHDR* header) {
        calls.push_back("tree click " + std::to_string(header->idFrom));
        // 7 tells the handler's answer apart from the 0 that unmatched notifications return.
        return 7;
    }

  public:
    static constexpr MessageEntry<MappedWindow> kMessages[] = {
        {kPing, &MappedWindow::OnPing},
        {kThrow, &MappedWindow::OnThrow},
    };
    // The two kSave entries differ only in their notification code, so the code must take part in
    // the match.
    static constexpr CommandEntry<MappedWindow> kCommands[] = {
        {kSave, BN_CLICKED, &MappedWindow::OnSaveClicked},
        {kSave, BN_DOUBLECLICKED, &MappedWindow::OnSaveDoubleClicked},
        {kName, EN_CHANGE, &MappedWindow::OnNameChanged},
    };
    // The range is inclusive at both ends: the tests hit 200 and 209 and miss 199 and 210.
    static constexpr CommandRangeEntry<MappedWindow> kCommandRanges[] = {
        {kFirstPreset, kLastPreset, BN_CLICKED, &MappedWindow::OnPreset},
    };
    static constexpr NotifyEntry<MappedWindow> kNotifies[] = {{kTree, NM_CLICK, &MappedWindow::OnTreeClick}};
};

// The header lives on this stack frame, so its address is only good because Send returns after the
// handler has run.
LRESULT notify(const Window& window, int id, UINT code) {
    NMHDR header = {};
    header.idFrom = static_cast<UINT_PTR>(id);
    header.code = code;
    return window.Send(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
}

TEST(MessageMap, MessagesReachTheirHandlerWithTheHandlersAnswer) {
    MappedWindow window;
    ASSERT_TRUE(window.handle());
    EXPECT_EQ(window.Send(kPing, 2, 3), 5);
    EXPECT_EQ(window.calls, std::vector<std::string>{"ping"});
}

TEST(MessageMap, CommandsMatchIdAndNotificationCode) {
    struct Case {
        int id;
        WORD code;
        const char* call; // nullptr: no handler, the default procedure takes it
    };
    // Besides the hits, the cases cover a known id with the wrong code, an unmapped id, both
    // neighbours of the range, and a range id with the wrong code.
    const Case cases[] = {
        {kSave, BN_CLICKED, "save clicked"},
        {kSave, BN_DOUBLECLICKED, "save double-clicked"},
        {kName, EN_CHANGE, "name changed"},
        {kName, BN_CLICKED, nullptr},
        {101, BN_CLICKED, nullptr},
        {kFirstPreset, BN_CLICKED, "preset 200"},
        {kLastPreset, BN_CLICKED, "preset 209"},
        {kLastPreset + 1, BN_CLICKED, nullptr},
        {kFirstPreset - 1, BN_CLICKED, nullptr},
        {kFirstPreset, EN_CHANGE, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh window for each case keeps calls down to that case's handler alone.
        MappedWindow window;
        window.Send(WM_COMMAND, MAKEWPARAM(c.id, c.code));
        const std::vector<std::string> expected =
            c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
        EXPECT_EQ(window.calls, expected) << "id " << c.id << " code " << c.code;
    }
}

TEST(MessageMap, NotificationsMatchControlAndCode) {
    MappedWindow window;
    EXPECT_EQ(notify(window, kTree, NM_CLICK), 7);
    // Both the wrong code and the wrong control fall through to the default 0 and record nothing.
    EXPECT_EQ(notify(window, kTree, NM_RCLICK), 0);
    EXPECT_EQ(notify(window, kTree + 1, NM_CLICK), 0);
    EXPECT_EQ(window.calls, std::vector<std::string>{"tree click 300"});
}

TEST(MessageMap, UnmappedMessagesGetTheDefaultProcessing) {
    MappedWindow window;
    // Setting and reading the title are not in any table, so the non-ASCII text must survive the
    // default processing.
    window.SetText("Grüße, Ολα");
    EXPECT_EQ(window.GetText(), "Grüße, Ολα");
    EXPECT_EQ(window.Send(kUnmapped, 2, 3), 0);
    EXPECT_TRUE(window.calls.empty());
}

TEST(MessageMap, AnExceptionStopsAtTheWindowProcedure) {
    MappedWindow window;
    // The throwing handler's message answers 0, and the window still handles the next ping (1 + 1
    // = 2).
    EXPECT_EQ(window.Send(kThrow), 0);
    EXPECT_EQ(window.Send(kPing, 1, 1), 2);
}

TEST(Window, TheObjectLetsGoOfItsWindowBothWays) {
    MappedWindow destroyed;
    ASSERT_TRUE(destroyed.Destroy());
    EXPECT_EQ(destroyed.handle(), nullptr);

    // The window outlives its object: messages then get the default processing.
    HWND orphan = nullptr;
    {
        MappedWindow object;
        object.keepWindow = true;
        orphan = object.handle();
        // While the object exists, ping answers 5; once it is gone, the same message gets the
        // default 0.
        ASSERT_EQ(::SendMessageW(orphan, kPing, 2, 3), 5);
    }
    ASSERT_TRUE(::IsWindow(orphan));
    EXPECT_EQ(::SendMessageW(orphan, kPing, 2, 3), 0);
    ::DestroyWindow(orphan);
}

} // namespace
