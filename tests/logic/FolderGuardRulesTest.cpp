#include "engine/FolderGuardRules.h"

#include <gtest/gtest.h>

TEST(FolderGuardRules, OnlyAProgramsOwnFolderIsSafeToWalk) {
    const std::vector<std::string> guarded = {"C:\\Program Files", "C:\\Program Files (x86)", "C:\\Users\\me",
                                              "C:\\Users\\me\\Documents", "D:\\Photos"};
    const std::vector<std::string> inside = {"C:\\Windows"};
    const struct {
        const char* folder;
        bool safe;
    } cases[] = {
        {"C:\\Program Files\\Opera", true},
        {"C:\\Program Files (x86)\\mozilla.org\\Mozilla\\", true},
        {"C:/Program Files/Opera/", true},
        {"C:\\Users\\me\\Apps\\Opera", true},
        {"E:\\PortableApps\\Opera", true},
        {"\\\\server\\share\\Opera", true},
        // Roots of drives and shares, wherever they are written.
        {"C:\\", false},
        {"c:", false},
        {"D:/", false},
        {"\\\\server\\share", false},
        {"\\\\server\\share\\", false},
        {"\\", false},
        // The guarded folders themselves, the folders above them, and the Windows folder's tree.
        {"C:\\Program Files", false},
        {"c:\\PROGRAM FILES\\", false},
        {"C:\\Users", false},
        {"C:\\Users\\me", false},
        {"C:\\Users\\me\\Documents\\", false},
        {"D:\\Photos", false},
        {"C:\\Windows", false},
        {"C:\\Windows\\System32\\Opera", false},
        // Paths that do not say plainly where they lead.
        {"Opera", false},
        {"C:Opera", false},
        {"", false},
        {"C:\\Program Files\\Opera\\..\\..", false},
        {"C:\\Program Files\\.\\Opera", false},
        {"\\\\?\\C:\\Users", false},
        {"\\\\.\\C:\\Users\\me", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isFolderSafeToWalk(c.folder, guarded, inside), c.safe) << c.folder;
}

TEST(FolderGuardRules, ANameThatOnlyStartsLikeAGuardedFolderIsNotAboveIt) {
    EXPECT_FALSE(isSameOrAbove("C:\\Program Files", "C:\\Program Files (x86)\\Opera"));
    EXPECT_TRUE(isSameOrAbove("C:\\Program Files", "C:\\program files\\Opera"));
    EXPECT_FALSE(isBelow("C:\\Windows2\\Opera", "C:\\Windows"));
    EXPECT_TRUE(isBelow("C:\\Windows\\Opera", "c:\\windows\\"));
    EXPECT_FALSE(isBelow("C:\\Windows", "C:\\Windows"));
}
