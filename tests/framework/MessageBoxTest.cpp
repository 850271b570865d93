/*
 * Checks the program's message and question boxes by showing each one, owned by a test window,
 * while a BoxAnswerer records what it sees and answers it. The fixture's answered helper runs any
 * showing call and returns the one recorded box. show wraps it for ShowMessage and AskYesNo and
 * answers with Esc. The layout helpers compare the recorded rectangles with fixed pixel offsets
 * that all follow from the text control's height. A parameterised suite repeats the layout and
 * look tests for both kinds, and the remaining tests cover the frame label, centring on the owner,
 * and what each way of answering returns.
 */
#include "framework/boxes/MessageBox.h"
#include "framework/boxes/MessageBoxes.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The three texts give one line, three lines split by newlines, and one line too wide for the text
// area, so SizesItselfToItsText can compare heights that differ by whole lines.
const char kOneLine[] = "Nothing was selected.";
const char kThreeLines[] =
    "The settings could not be saved.\nThe folder is read-only.\nCopy the program elsewhere.";
const char kLongLine[] =
    "This line holds far more words than the text area is wide, so the box has to wrap it "
    "onto the lines below instead of cutting it off at the right edge of the frame.";

int width(const RECT& rect) {
    return rect.right - rect.left;
}
int height(const RECT& rect) {
    return rect.bottom - rect.top;
}
// Integer halving rounds odd sums toward zero, so a box and its owner can be centred a pixel
// apart; the centring test allows for that with a tolerance of one.
POINT centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Kind selects which operation show calls and which buttons expectButtons requires.
enum class Kind { message, question };

// Returns the first button with this id, or nullptr when there is none, so callers must check
// before dereferencing.
const SeenButton* button(const SeenBox& box, int id) {
    for (const SeenButton& b : box.buttons)
        if (b.id == id) return &b;
    return nullptr;
}

class MessageBoxTest : public ::testing::Test {
  protected:
    TestWindow owner{300, 200, 600, 400};

    void SetUp() override { owner.Show(); }
    // Clears any main window a test set, so an ownerless box in a later test cannot be given to a
    // window that is already gone.
    void TearDown() override { setMainWindow(nullptr); }

    // Runs showBox while a BoxAnswerer answers as told; returns the one box it saw.
    template <class ShowBox>
    static SeenBox answered(Answer how, int buttonId, const std::string& screenshot, ShowBox showBox) {
        // The answerer must exist before showBox runs, because the box can only be recorded and
        // answered while it is open.
        BoxAnswerer answerer(how, buttonId, screenshot);
        showBox();
        // These checks use EXPECT rather than ASSERT so that a missing box still reaches the empty
        // check below instead of ending the helper early.
        EXPECT_TRUE(answerer.waitFor(1));
        const std::vector<SeenBox> seen = answerer.seen();
        EXPECT_EQ(seen.size(), 1u);
        // With no box seen, an empty SeenBox is returned, so the caller's own expectations fail
        // instead of reading past the end of the vector.
        if (seen.empty()) return SeenBox{};
        EXPECT_TRUE(seen.front().answered);
        return seen.front();
    }

    // One box through the program's operations, owned by the test window and closed with Esc.
    SeenBox show(Kind kind, const std::string& text, const std::string& label = "",
                 const std::string& screenshot = {}) {
        // Esc names no button, so the button id is 0.
        return answered(Answer::escape, 0, screenshot, [&] {
            if (kind == Kind::message)
                ShowMessage(owner.handle(), "Error", label, text, IDI_MESSAGE);
            else
                AskYesNo(owner.handle(), "Confirmation", label, text, IDI_ASK);
        });
    }
};

// The layout both boxes share: everything follows the text height H.
void expectTextLayout(const SeenBox& box, const char* which) {
    // Every vertical position follows h. For a text 13 pixels high: client 73, frame bottom 43,
    // buttons from 48 to 68.
    const int h = height(box.textControl);
    EXPECT_GT(h, 0) << which;
    EXPECT_EQ(width(box.window), 300) << which;
    EXPECT_EQ(height(box.client), h + 60) << which;
    EXPECT_EQ(box.textControl.left, 15) << which;
    EXPECT_EQ(box.textControl.top, 20) << which;
    // The text runs from 15 to 280, inside the frame's 5 to 290 on the left and right.
    EXPECT_EQ(width(box.textControl), 265) << which;
    EXPECT_TRUE(box.hasFrame) << which;
    EXPECT_EQ(box.frame.left, 5) << which;
    EXPECT_EQ(box.frame.top, 0) << which;
    EXPECT_EQ(box.frame.right, 290) << which;
    EXPECT_EQ(box.frame.bottom, h + 30) << which;
}

void expectButtons(Kind kind, const SeenBox& box, const char* which) {
    // The buttons start 5 pixels below the frame's bottom (h + 30) and end at h + 55, 5 pixels
    // above the client's bottom at h + 60.
    const int top = height(box.textControl) + 35;
    if (kind == Kind::message) {
        ASSERT_EQ(box.buttons.size(), 1u) << which;
        const SeenButton& ok = box.buttons[0];
        EXPECT_EQ(ok.id, 1) << which;
        EXPECT_EQ(ok.text, "Ok") << which;
        EXPECT_TRUE(ok.isDefault) << which;
        EXPECT_EQ(box.focusId, 1) << which;
        // Ok is the single button, 100 pixels wide, from 100 to 200.
        EXPECT_EQ(ok.rect.left, 100) << which;
        EXPECT_EQ(ok.rect.top, top) << which;
        EXPECT_EQ(ok.rect.right, 200) << which;
        EXPECT_EQ(ok.rect.bottom, top + 20) << which;
        return;
    }
    ASSERT_EQ(box.buttons.size(), 2u) << which;
    const SeenButton* yes = button(box, 1);
    const SeenButton* no = button(box, 2);
    ASSERT_TRUE(yes && no) << which;
    EXPECT_EQ(yes->text, "Yes") << which;
    EXPECT_EQ(no->text, "No") << which;
    // No is the default, so Enter answers the question with No; OnlyYesAnswersTheQuestionWithTrue
    // relies on this.
    EXPECT_FALSE(yes->isDefault) << which;
    EXPECT_TRUE(no->isDefault) << which;
    EXPECT_EQ(box.focusId, 2) << which; // a focused push button would become the default
    // Yes starts at the frame's left edge (5), and No ends at 190 + 100 = 290, the frame's right
    // edge.
    EXPECT_EQ(yes->rect.left, 5) << which;
    EXPECT_EQ(no->rect.left, 190) << which;
    for (const SeenButton* b : {yes, no}) {
        EXPECT_EQ(b->rect.top, top) << which << ", " << b->text;
        EXPECT_EQ(width(b->rect), 100) << which << ", " << b->text;
        EXPECT_EQ(height(b->rect), 20) << which << ", " << b->text;
    }
}

// Each test runs on the message box and on the question box. (No SCOPED_TRACE in these tests:
// the thread gtest starts for it brings down the emulated 32-bit Wine.)
class EachBox : public MessageBoxTest, public ::testing::WithParamInterface<Kind> {};

// The name generator gives the two instances readable suffixes, MessageBox and QuestionBox,
// instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(MessageAndQuestion, EachBox, ::testing::Values(Kind::message, Kind::question),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param == Kind::message ? "MessageBox" : "QuestionBox");
                         });

TEST_P(EachBox, SizesItselfToItsText) {
    const Kind kind = GetParam();
    // Each call shows a box and waits until it has been answered, so the three boxes appear one
    // after another.
    const SeenBox one = show(kind, kOneLine);
    const SeenBox three = show(kind, kThreeLines);
    const SeenBox wrapped = show(kind, kLongLine);
    expectTextLayout(one, "one line");
    expectTextLayout(three, "three lines");
    expectTextLayout(wrapped, "wrapped line");
    expectButtons(kind, one, "one line");
    expectButtons(kind, three, "three lines");
    expectButtons(kind, wrapped, "wrapped line");
    EXPECT_EQ(one.text, kOneLine);
    EXPECT_EQ(three.text, kThreeLines);

    // A single line is centred; three lines add two line heights to the box and move the buttons
    // down by as much.
    const int line = height(one.textControl);
    EXPECT_TRUE(one.textStyle & ES_CENTER);
    EXPECT_FALSE(three.textStyle & ES_CENTER);
    EXPECT_EQ(height(three.textControl), 3 * line);
    EXPECT_EQ(height(three.window) - height(one.window), 2 * line);
    ASSERT_FALSE(one.buttons.empty() || three.buttons.empty());
    EXPECT_EQ(three.buttons[0].rect.top - one.buttons[0].rect.top, 2 * line);

    // A long line wraps onto whole lines and is not centred.
    EXPECT_FALSE(wrapped.textStyle & ES_CENTER);
    // At least two lines high and a whole multiple of the line height, so the wrapped text never
    // shows a partly clipped line.
    EXPECT_GE(height(wrapped.textControl), 2 * line);
    EXPECT_EQ(height(wrapped.textControl) % line, 0);
}

TEST_P(EachBox, LooksTheWayItIsMeantTo) {
    const Kind kind = GetParam();
    // Only this test passes a screenshot name, one per kind.
    const SeenBox box = show(kind, kThreeLines, "", kind == Kind::message ? "message-box" : "question-box");
    EXPECT_EQ(box.caption, kind == Kind::message ? "Error" : "Confirmation");
    EXPECT_TRUE(box.hasSmallIcon);
    EXPECT_TRUE(box.exStyle & WS_EX_TOPMOST);
    EXPECT_EQ(box.style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(box.fontFace, "MS Sans Serif");
    EXPECT_EQ(box.fontHeight, 11);
    EXPECT_EQ(box.textFace, "MS Sans Serif");
    for (const SeenButton& b : box.buttons)
        EXPECT_TRUE(b.enabled) << b.text;
    EXPECT_EQ(box.textColour, RGB(0, 0, 0)); // not the automatic colour, greyed when disabled
    // The text control is disabled yet drawn in black, which is why the colour is checked
    // separately from the style.
    EXPECT_TRUE(box.textStyle & WS_DISABLED);
}

TEST_F(MessageBoxTest, TheLabelCaptionsTheFrameAndAnEmptyOneStillDrawsIt) {
    // The empty label comes first, so the frame is checked both with and without a caption.
    for (const char* label : {"", "Details"}) {
        const SeenBox box = show(Kind::message, kOneLine, label);
        EXPECT_TRUE(box.hasFrame);
        EXPECT_EQ(box.label, label);
        EXPECT_EQ(box.frame.bottom, height(box.textControl) + 30);
    }
}

TEST_F(MessageBoxTest, TheBoxIsCentredOnItsOwnerAndTheMainWindowOwnsOrphans) {
    TestWindow mainWindowStandIn(100, 120, 900, 700);
    setMainWindow(mainWindowStandIn.handle());
    struct Case {
        HWND parent;
        HWND expectedOwner;
    };
    // The first case passes an owner, which must own the box; the second passes none, so the main
    // window set above must own it and centre it.
    const Case cases[] = {{owner.handle(), owner.handle()}, {nullptr, mainWindowStandIn.handle()}};
    for (const Case& c : cases) {
        const SeenBox box = answered(Answer::escape, 0, {},
                                     [&] { ShowMessage(c.parent, "Error", "", kOneLine, IDI_MESSAGE); });
        EXPECT_EQ(box.owner, c.expectedOwner);
        const POINT boxCentre = centre(box.window);
        const POINT ownerCentre = centre(Window(c.expectedOwner).WindowRect());
        // A tolerance of one covers the rounding in centre.
        EXPECT_NEAR(boxCentre.x, ownerCentre.x, 1);
        EXPECT_NEAR(boxCentre.y, ownerCentre.y, 1);
    }
}

TEST_F(MessageBoxTest, OnlyYesAnswersTheQuestionWithTrue) {
    struct Case {
        const char* name;
        Answer how;
        int buttonId;
        bool expected;
    };
    const Case cases[] = {
        {"Yes", Answer::button, 1, true},
        {"No", Answer::button, 2, false},
        {"Enter (No is the default)", Answer::enter, 0, false},
        {"Esc", Answer::escape, 0, false},
        {"close box", Answer::close, 0, false},
    };
    for (const Case& c : cases) {
        // yes starts as the opposite of the expected answer, so a call that never assigns it
        // cannot pass.
        bool yes = !c.expected;
        answered(c.how, c.buttonId, {},
                 [&] { yes = AskYesNo(owner.handle(), "Confirmation", "", kOneLine, IDI_ASK); });
        EXPECT_EQ(yes, c.expected) << c.name;
    }
}

TEST_F(MessageBoxTest, OkOrEnterPressOkAndEscOrTheCloseBoxCancel) {
    struct Case {
        const char* name;
        Answer how;
        int buttonId;
        INT_PTR expected;
    };
    const Case cases[] = {
        {"Ok", Answer::button, 1, 1},
        {"Enter", Answer::enter, 0, 1},
        {"Esc", Answer::escape, 0, IDCANCEL},
        {"close box", Answer::close, 0, IDCANCEL},
    };
    for (const Case& c : cases) {
        // -1 matches neither 1 nor IDCANCEL, so a result that never gets assigned shows up as a
        // failure.
        INT_PTR result = -1;
        answered(c.how, c.buttonId, {},
                 [&] { result = CMessageBox("Error", "", kOneLine, IDI_MESSAGE).DoModal(owner.handle()); });
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

} // namespace
