#include "cleaners/browsers/mozilla/FirefoxProfilesIni.h"

#include <gtest/gtest.h>

namespace {

std::string described(const std::vector<ProfilesIniEntry>& entries) {
    std::string text;
    for (const ProfilesIniEntry& entry : entries)
        text += (entry.relative ? "relative " : "full ") + entry.path + ";";
    return text;
}

} // namespace

TEST(FirefoxProfilesIni, ProfileSectionsGiveTheirPathsInFileOrder) {
    const std::string ini = "\xEF\xBB\xBF[Install308046B0AF4A39CB]\r\n"
                            "Default=Profiles/x1y2z3.default-release\r\n"
                            "Locked=1\r\n\r\n"
                            "[Profile1]\r\n"
                            "Name=work\r\n"
                            "IsRelative=0\r\n"
                            "Path=D:\\Firefox\\work\r\n\r\n"
                            "[Profile0]\r\n"
                            "Name=default-release\r\n"
                            "IsRelative=1\r\n"
                            "Path=Profiles/x1y2z3.default-release\r\n"
                            "Default=1\r\n\r\n"
                            "[Profile2]\r\n"
                            "Name=no path\r\n"
                            "IsRelative=1\r\n\r\n"
                            "[Profile3]\n"
                            " Path = E:/Portable/profile \n"
                            "[Profile4]\n"
                            "Path=Profiles/older\n"
                            "[General]\r\n"
                            "StartWithLastProfile=1\r\n"
                            "Version=2\r\n";
    EXPECT_EQ(described(parseProfilesIni(ini)),
              "full D:\\Firefox\\work;relative Profiles\\x1y2z3.default-release;full E:\\Portable\\profile;"
              "relative Profiles\\older;");
    EXPECT_EQ(described(parseProfilesIni("")), "");
    EXPECT_EQ(described(parseProfilesIni("Path=Profiles/outside-a-section\n[General]\nPath=x\n")), "");
    // A NUL would cut the folder's name short where Windows reads it: such a path names no folder.
    const char withControls[] = "[Profile0]\nPath=Profiles/abc.default\0\n[Profile1]\nPath=Profiles/x\x01y\n"
                                "[Profile2]\nPath=Profiles/kept\n[Profile3]\nPath=\\\\.\\C:\\x\n"
                                "[Profile4]\nPath=//?/C:/Users\n";
    EXPECT_EQ(described(parseProfilesIni(std::string(withControls, sizeof withControls - 1))),
              "relative Profiles\\kept;");
}

TEST(FirefoxProfilesIni, ARelativePathStaysBelowItsBase) {
    const std::string base = "C:\\Users\\me\\AppData\\Roaming\\Mozilla\\Firefox";
    const struct {
        const char* path;
        std::string folder;
    } cases[] = {
        {"Profiles\\x1y2z3.default", base + "\\Profiles\\x1y2z3.default"},
        {"Profiles/x1y2z3.default/", base + "\\Profiles\\x1y2z3.default"},
        {"Profiles\\..\\..\\..", ""},
        {"..", ""},
        {"Profiles\\.\\x", ""},
        {"\\Windows", ""},
        {"C:\\Windows", ""},
        {"C:Windows", ""},
        {"", ""},
        {"Profiles\\\\x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profileFolderBelow(base, c.path), c.folder) << c.path;
    EXPECT_EQ(profileFolderBelow("", "Profiles\\x"), "");
}
