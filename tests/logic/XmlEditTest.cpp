#include "cleaners/system/ApplicationHistoryRules.h"
#include "engine/stores/XmlEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string withEndings(const std::string& text, const std::string& ending) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? ending : std::string(1, c);
    return out;
}

// Notepad++'s config.xml as it writes it, its histories among settings that stay.
const char kConfig[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<NotepadPlus>\n"
    "    <GUIConfigs>\n"
    "        <!-- 3 status : \"large\", \"small\" or \"hide\"-->\n"
    "        <GUIConfig name=\"ToolBar\" visible=\"yes\">standard</GUIConfig>\n"
    "        <GUIConfig name=\"Backup\" action=\"0\" useCustumDir=\"no\" dir=\"\" isSnapshotMode=\"yes\" />\n"
    "    </GUIConfigs>\n"
    "    <!-- The History of opened files list -->\n"
    "    <FindHistory nbMaxFindHistoryPath=\"10\" matchCase=\"no\" searchMode=\"0\">\n"
    "        <Path name=\"C:\\Users\\ann\\Projects\" />\n"
    "        <Filter name=\"*.txt\" />\n"
    "        <Find name=\"salary &gt; 5000\" />\n"
    "        <Find name='a &quot;quoted&quot; &lt;search&gt;' />\n"
    "        <Replace name=\"redacted\" />\n"
    "    </FindHistory>\n"
    "    <History nbMaxFile=\"10\" inSubMenu=\"no\" customLength=\"-1\">\n"
    "        <File filename=\"C:\\Users\\ann\\Documents\\diary.txt\" />\n"
    "        <File filename=\"\\\\server\\share\\notes.md\" />\n"
    "    </History>\n"
    "    <ProjectPanels>\n"
    "        <ProjectPanel id=\"0\" workSpaceFile=\"\" />\n"
    "    </ProjectPanels>\n"
    "</NotepadPlus>\n";

const char kCleaned[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<NotepadPlus>\n"
    "    <GUIConfigs>\n"
    "        <!-- 3 status : \"large\", \"small\" or \"hide\"-->\n"
    "        <GUIConfig name=\"ToolBar\" visible=\"yes\">standard</GUIConfig>\n"
    "        <GUIConfig name=\"Backup\" action=\"0\" useCustumDir=\"no\" dir=\"\" isSnapshotMode=\"yes\" />\n"
    "    </GUIConfigs>\n"
    "    <!-- The History of opened files list -->\n"
    "    <FindHistory nbMaxFindHistoryPath=\"10\" matchCase=\"no\" searchMode=\"0\">\n"
    "    </FindHistory>\n"
    "    <History nbMaxFile=\"10\" inSubMenu=\"no\" customLength=\"-1\">\n"
    "    </History>\n"
    "    <ProjectPanels>\n"
    "        <ProjectPanel id=\"0\" workSpaceFile=\"\" />\n"
    "    </ProjectPanels>\n"
    "</NotepadPlus>\n";

} // namespace

TEST(XmlEdit, NotepadPlusPlusHistoriesGoAndEveryOtherByteStays) {
    for (const char* ending : {"\n", "\r\n"}) {
        const TextEdit edit = removeXmlChildren(withEndings(kConfig, ending), notepadPlusPlusHistories());
        ASSERT_TRUE(edit.readable) << ending;
        EXPECT_EQ(withEndings(kCleaned, ending), edit.bytes);
        EXPECT_EQ(7u, edit.removed);

        const TextEdit again = removeXmlChildren(edit.bytes, notepadPlusPlusHistories());
        EXPECT_TRUE(again.readable);
        EXPECT_EQ(0u, again.removed);
        EXPECT_EQ(edit.bytes, again.bytes);
    }
}

TEST(XmlEdit, ElementShapes) {
    const std::vector<XmlPath> parents = {{"R", "H"}};
    const struct {
        const char* text;
        const char* kept;
        unsigned removed;
    } cases[] = {
        // A child with content goes whole, its end tag with it; one sharing a line goes alone.
        {"<R><H><F a=\"1\">x<G/></F></H></R>", "<R><H></H></R>", 1},
        {"<R>\n<H>\n\t<F/> <F/>\n</H>\n</R>", "<R>\n<H>\n\t \n</H>\n</R>", 2},
        // A '>' inside a quoted attribute does not end the tag.
        {"<R><H><F a='x>y' /></H></R>", "<R><H></H></R>", 1},
        // Only the element at the path: an H elsewhere, an HX and a self-closed H keep theirs.
        {"<R><X><H><F/></H></X><HX><F/></HX><H/></R>", "<R><X><H><F/></H></X><HX><F/></HX><H/></R>", 0},
        // Two elements at the path both lose their children; a byte-order mark stays.
        {"\xEF\xBB\xBF<R><H><F/></H><H><F/></H></R>", "\xEF\xBB\xBF<R><H></H><H></H></R>", 2},
        // A comment elsewhere and a doctype before the root are kept.
        {"<!DOCTYPE R><R><!-- c --><H>\r\n  <F/>\r\n</H></R>\r\n<!-- end -->",
         "<!DOCTYPE R><R><!-- c --><H>\r\n</H></R>\r\n<!-- end -->", 1},
    };
    for (const auto& c : cases) {
        const TextEdit edit = removeXmlChildren(c.text, parents);
        ASSERT_TRUE(edit.readable) << c.text;
        EXPECT_EQ(c.kept, edit.bytes) << c.text;
        EXPECT_EQ(c.removed, edit.removed) << c.text;
    }
}

// What is not a well-formed document of elements is left whole, however much of it looks right.
TEST(XmlEdit, WhatItCannotReadIsNotRead) {
    const std::vector<XmlPath> parents = {{"R", "H"}};
    for (const std::string& text : {
             std::string("<R><H><F/></H>"),                  // the root never closed
             std::string("<R><H><F/></X></R>"),              // an end tag of another element
             std::string("<R><H><F a=\"1/></H></R>"),        // a quote never closed
             std::string("<R><H><F/><!-- <F/> --></H></R>"), // a comment among the entries
             std::string("<R><H>text<F/></H></R>"),          // text among the entries
             std::string("<R><H><F/></H></R><R/>"),          // a second root
             std::string("<R><H><F/></H></R>trailing"),      // text after the root
             std::string("<R><H><F/></H><!-- open </R>"),    // a comment never closed
             std::string("<R><H><F/>\0</H></R>", 19),        // a NUL byte
             std::string("[History]\nfile=x\n"),             // no XML at all
             std::string(""),
         }) {
        const TextEdit edit = removeXmlChildren(text, parents);
        EXPECT_FALSE(edit.readable) << text;
        EXPECT_EQ(0u, edit.removed) << text;
    }
}
