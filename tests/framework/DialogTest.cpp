/*
 * Tests of the Dialog wrapper: a modal dialog that clicks one of its own buttons as it opens, so
 * DoModal returns with no user, and a modeless page made a child of a test window whose handlers
 * log what they saw. Both classes send each message first through dispatchMessageMap, next to
 * their kMessages and kCommands tables, and hand it to Dialog::OnMessage when that returns false.
 */
#include "framework/Dialog.h"
#include "tests/framework/FrameworkTestIds.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A private message number above WM_APP, so it meets no system message; the page answers it with
// 42.
const UINT kAsk = WM_APP + 10;

// Clicks one of its buttons as soon as it opens.
class SelfClosingDialog : public Dialog {
  public:
    explicit SelfClosingDialog(int commandAtStart)
        : Dialog(IDD_TEST_MODAL), commandAtStart_(commandAtStart) {}

  private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return dispatchMessageMap(*this, message, wParam, lParam, result) ||
               Dialog::OnMessage(message, wParam, lParam, result);
    }
    LRESULT OnInitDialog(WPARAM, LPARAM) {
        // Posted, not handled here, so the click arrives after WM_INITDIALOG returns, once the
        // modal loop is running.
        Post(WM_COMMAND, MAKEWPARAM(commandAtStart_, BN_CLICKED));
        // TRUE lets the system give the first control the focus.
        return TRUE;
    }
    // The value DoModal must return in the IDC_TEST_FINISH case below.
    void OnFinish() { End(1234); }

    int commandAtStart_;

  public:
    static constexpr MessageEntry<SelfClosingDialog> kMessages[] = {
        {WM_INITDIALOG, &SelfClosingDialog::OnInitDialog}};
    static constexpr CommandEntry<SelfClosingDialog> kCommands[] = {
        {IDC_TEST_FINISH, BN_CLICKED, &SelfClosingDialog::OnFinish}};
};

class TestPage : public Dialog {
  public:
    TestPage() : Dialog(IDD_TEST_PAGE) {}
    std::vector<std::string> calls;

  private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return dispatchMessageMap(*this, message, wParam, lParam, result) ||
               Dialog::OnMessage(message, wParam, lParam, result);
    }
    LRESULT OnInitDialog(WPARAM, LPARAM) {
        // Reading the caption here shows the controls already exist at WM_INITDIALOG; the test
        // expects "Page".
        calls.push_back("init " + GetItemText(IDC_TEST_PAGE_BUTTON));
        return TRUE;
    }
    LRESULT OnAsk(WPARAM, LPARAM) { return 42; }
    void OnButton() { calls.push_back("button"); }
    void OnEditChanged() { calls.push_back("edit " + GetItemText(IDC_TEST_PAGE_EDIT)); }

  public:
    static constexpr MessageEntry<TestPage> kMessages[] = {
        {WM_INITDIALOG, &TestPage::OnInitDialog},
        {kAsk, &TestPage::OnAsk},
    };
    static constexpr CommandEntry<TestPage> kCommands[] = {
        {IDC_TEST_PAGE_BUTTON, BN_CLICKED, &TestPage::OnButton},
        {IDC_TEST_PAGE_EDIT, EN_CHANGE, &TestPage::OnEditChanged},
    };
};

TEST(Dialog, AModalDialogReturnsTheValueItEndedWith) {
    struct Case {
        int command;
        INT_PTR result;
    };
    // IDOK and IDCANCEL (Enter, Esc, the close box) end a modal dialog without a handler.
    const Case cases[] = {{IDC_TEST_FINISH, 1234}, {IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        SelfClosingDialog dialog(c.command);
        EXPECT_EQ(dialog.DoModal(nullptr), c.result) << "command " << c.command;
        // Once DoModal returns, the object holds no window handle.
        EXPECT_EQ(dialog.handle(), nullptr);
    }
}

TEST(Dialog, AModelessPageIsAChildWhoseHandlersRun) {
    TestWindow parent;
    TestPage page;
    ASSERT_TRUE(page.Create(parent.handle()));
    EXPECT_EQ(::GetParent(page.handle()), parent.handle());
    EXPECT_TRUE(::GetWindowLongPtrW(page.handle(), GWL_STYLE) & WS_CHILD);

    // Typing in the edit box makes the control send EN_CHANGE to the page.
    page.SetItemText(IDC_TEST_PAGE_EDIT, "typed");
    // lParam carries the button's handle, as a real click would.
    page.Send(WM_COMMAND, MAKEWPARAM(IDC_TEST_PAGE_BUTTON, BN_CLICKED),
              reinterpret_cast<LPARAM>(page.GetItem(IDC_TEST_PAGE_BUTTON)));
    // The order matters: init first, then the edit change that SetItemText caused, then the
    // button.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"init Page", "edit typed", "button"}));
    // A handler's answer reaches the sender through the dialog's message result.
    EXPECT_EQ(page.Send(kAsk), 42);

    // OK and Cancel leave a page alone; End destroys it.
    page.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    page.Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    const HWND handle = page.handle();
    ASSERT_TRUE(::IsWindow(handle));
    // Only End destroys a page and clears its handle.
    page.End(0);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(page.handle(), nullptr);
}

} // namespace
