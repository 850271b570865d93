// Each page's CLEAR and the clear of everything selected, on traces planted in the prefix.
#include "tests/pages/PageFixture.h"

namespace {

TEST_F(PageTest, EachPageClearRemovesItsOwnTracesAndKeepsTheOthers) {
    applyQuickSelect(options);
    options.windows.tempFolders = 0; // the test programs live in the temporary folder
    startProgram();
    for (const PageCase& page : pageCases()) {
        for (const PageCase& other : pageCases())
            for (const Trace& trace : other.traces)
                trace.plant();
        HWND window = showPage(page.pageId, page.uniqueControl);
        ASSERT_TRUE(window) << page.name;
        const std::vector<SeenBox> seen =
            answering(kYes, page.asksFirst ? 2 : 1, [&] { press(window, page.clearId); });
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
        for (const Trace& trace : page.traces)
            trace.remove();
}

TEST_F(PageTest, ClearAllRemovesTheTracesOfEveryPage) {
    applyQuickSelect(options);
    options.windows.tempFolders = 0; // the test programs live in the temporary folder
    for (const PageCase& page : pageCases())
        for (const Trace& trace : page.traces)
            trace.plant();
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

} // namespace
