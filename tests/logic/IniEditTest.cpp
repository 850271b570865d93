#include "cleaners/system/ApplicationHistoryRules.h"
#include "engine/stores/IniEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string withEndings(std::string text, const std::string& ending) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += ending;
        else
            out += c;
    }
    return out;
}

// VLC's interface settings as it writes them, with settings around every entry that goes.
const char kVlcIni[] =
    "[General]\n"
    "filedialog-path=@Variant(\\0\\0\\0\\x11\\0\\0\\0\\x1e\\x66ile:///C:/Users/ann/Videos)\n"
    "IsFirstRun=0\n"
    "geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb)\n"
    "\n"
    "[MainWindow]\n"
    "playlist-visible=false\n"
    "\n"
    "[RecentsMRL]\n"
    "list=file:///C:/Users/ann/Videos/holiday.mp4, https://example.com/stream\n"
    "times=0, 0\n"
    "\n"
    "[OpenDialog]\n"
    "netMRL=https://example.com/stream\n"
    "netMRL-history=kept, by the dialog's own option\n"
    "\n"
    "[Playlist]\n"
    "headerStateV2=@ByteArray(\\0\\0\\0\\xff)\n";

const char kVlcIniCleaned[] = "[General]\n"
                              "IsFirstRun=0\n"
                              "geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb)\n"
                              "\n"
                              "[MainWindow]\n"
                              "playlist-visible=false\n"
                              "\n"
                              "[OpenDialog]\n"
                              "netMRL-history=kept, by the dialog's own option\n"
                              "\n"
                              "[Playlist]\n"
                              "headerStateV2=@ByteArray(\\0\\0\\0\\xff)\n";

} // namespace

// Each line ending kept as it was: the entries and the section go, every other byte stays.
TEST(IniEdit, VlcRecentsGoAndEveryOtherByteStays) {
    for (const char* ending : {"\n", "\r\n"}) {
        const TextEdit edit = removeIniEntries(withEndings(kVlcIni, ending), vlcRecentTargets());
        ASSERT_TRUE(edit.readable) << ending;
        EXPECT_EQ(withEndings(kVlcIniCleaned, ending), edit.bytes);
        EXPECT_EQ(5u, edit.removed); // two keys, the section's header and its two lines

        const TextEdit again = removeIniEntries(edit.bytes, vlcRecentTargets());
        EXPECT_TRUE(again.readable);
        EXPECT_EQ(0u, again.removed);
        EXPECT_EQ(edit.bytes, again.bytes);
    }
}

TEST(IniEdit, NamesAndLineShapes) {
    const std::vector<IniTarget> targets = vlcRecentTargets();
    const struct {
        const char* text;
        const char* kept;
        unsigned removed;
    } cases[] = {
        // Names compare without ASCII case; spaces around the key and the header's name are allowed.
        {"[general]\nFileDialog-Path=x\n", "[general]\n", 1},
        {"[ OpenDialog ]\n  netMRL = x\nother=y", "[ OpenDialog ]\nother=y", 1},
        // Keys before the first header are General's.
        {"filedialog-path=x\n[Other]\nfiledialog-path=kept\n", "[Other]\nfiledialog-path=kept\n", 1},
        // Only the whole name: longer keys and the same key in another section stay.
        {"[General]\nfiledialog-path2=a\nnetMRL=b\n[RecentsMRLs]\nlist=c\n",
         "[General]\nfiledialog-path2=a\nnetMRL=b\n[RecentsMRLs]\nlist=c\n", 0},
        // The last line without its ending; comments inside a removed section go with it.
        {"[A]\nk=v\n[RecentsMRL]\n; note\nlist=x", "[A]\nk=v\n", 2},
        // A byte-order mark stays when the first line goes.
        {"\xEF\xBB\xBF[RecentsMRL]\nlist=x\n[B]\nk=v\n", "\xEF\xBB\xBF[B]\nk=v\n", 2},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        const TextEdit edit = removeIniEntries(c.text, targets);
        ASSERT_TRUE(edit.readable) << c.text;
        EXPECT_EQ(c.kept, edit.bytes) << c.text;
        EXPECT_EQ(c.removed, edit.removed) << c.text;
    }
}

// What is no ini file is left whole: nothing in it is taken, however much looks like an entry.
TEST(IniEdit, TextThatIsNoIniFileIsNotRead) {
    for (const std::string& text :
         {std::string("[RecentsMRL]\nlist=x\n[General\n"),
          std::string("[RecentsMRL]\nlist=x\nno equals sign\n"), std::string("[RecentsMRL]\n=x\n"),
          std::string("[RecentsMRL]\nlist=x\0y\n", 22), std::string("[]\n"),
          std::string("<?xml version=\"1.0\"?>\n<config/>\n")}) {
        const TextEdit edit = removeIniEntries(text, vlcRecentTargets());
        EXPECT_FALSE(edit.readable) << text;
        EXPECT_TRUE(edit.bytes.empty());
        EXPECT_EQ(0u, edit.removed);
    }
}
