// The guard judges the folder a path reaches: a fake file system of drives, folders and links
// spells the user's folders in the ways a registry value or an old migration may, and each spelling
// is judged as the folder it reaches.
#include "engine/guard/FolderGuardIdentities.h"
#include "tests/logic/FakeFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const int kCookies = 2;
const int kDocuments = 5;
const int kProfile = 40;
const int kWindowsTemp = 0x10000;
const FolderRefusal kNone = FolderRefusal::kNone;

// C: holds Windows and the user's folders, with the junction older Windows left for them; E: is
// the stick with this program; F: is a second disk of the user's.
class GuardIdentities : public ::testing::Test {
  protected:
    GuardIdentities() {
        folders.addVolume("C:", 0xC0C0);
        folders.addVolume("E:", 0xE0E0);
        folders.addVolume("F:", 0xF0F0);
        for (const char* folder :
             {"C:\\Windows\\System32\\drivers", "C:\\Windows\\Temp", "C:\\Users\\me\\Documents\\sub",
              "C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies",
              "C:\\Users\\me\\AppData\\Local\\Temp", "E:\\Apps\\Quill\\Data", "E:\\Apps\\Other",
              "F:\\Cookies", "F:\\Media"})
            folders.addFolder(folder);
        folders.addLink("C:\\Documents and Settings", "C:\\Users");
        guard.guarded = {{"C:\\Users\\me", kProfile},
                         {"C:\\Users\\me\\Documents", kDocuments},
                         {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", kCookies}};
        guard.windows = {"C:\\Windows", "C:\\Windows\\System32"};
        guard.ownInsideWindows = {{"C:\\Windows\\Temp", kWindowsTemp}};
        guard.programFolders = {"E:\\Apps\\Quill"};
    }

    FolderRefusal judged(const std::string& path, int owner = -1) {
        return judgeFolderReached(path, guard, folders, owner).refusal;
    }

    FakeFolders folders;
    FolderGuard guard;
};

} // namespace

TEST_F(GuardIdentities, EverySpellingOfAGuardedFolderIsThatFolder) {
    folders.addLink("D:", "C:\\Users\\me");
    folders.addLink("C:\\Links\\docs", "C:\\Users\\me\\Documents");
    folders.addLink("C:\\Links\\up", "C:\\Users");
    folders.addLink("C:\\Links\\root", "C:\\");
    folders.addLink("C:\\Links\\drivers", "C:\\Windows\\System32\\drivers");
    folders.addLink("C:\\Links\\stick", "E:\\Apps");
    folders.addLink("C:\\Links\\loop", "C:\\Links\\loop2");
    folders.addLink("C:\\Links\\loop2", "C:\\Links\\loop");
    folders.addFolder("C:\\Links\\plain");
    readGuardedIdentities(guard, folders);
    const struct {
        const char* path;
        int owner;
        FolderRefusal refusal;
    } cases[] = {
        // A junction in a parent, a second drive letter, a link anywhere in the chain.
        {"C:\\Documents and Settings\\me\\Documents", -1, FolderRefusal::kGuardedFolder},
        {"C:\\Documents and Settings\\me", -1, FolderRefusal::kGuardedFolder},
        {"C:\\Documents and Settings", -1, FolderRefusal::kGuardedFolder},
        {"D:\\Documents", -1, FolderRefusal::kGuardedFolder},
        {"D:\\Documents", kCookies, FolderRefusal::kGuardedFolder},
        {"C:\\Links\\docs", -1, FolderRefusal::kGuardedFolder},
        {"C:\\Links\\up\\me", kDocuments, FolderRefusal::kGuardedFolder},
        // A mount-point style link to a drive's root is that root.
        {"C:\\Links\\root", -1, FolderRefusal::kDriveRoot},
        // Windows' folders and the program's folder, at, above and below.
        {"C:\\Links\\drivers", -1, FolderRefusal::kInsideWindows},
        {"C:\\Links\\stick", -1, FolderRefusal::kGuardedFolder},
        {"C:\\Links\\stick\\Quill", -1, FolderRefusal::kGuardedFolder},
        {"C:\\Links\\stick\\Quill\\Data", -1, FolderRefusal::kInsideProgramFolder},
        // What a link leads to that is nobody's: walked.
        {"C:\\Links\\stick\\Other", -1, kNone},
        {"C:\\Links\\up\\me\\Documents\\sub", -1, kNone},
        {"D:\\AppData\\Local\\Temp", -1, kNone},
        {"C:\\Links\\plain", -1, kNone},
        // Nothing there: a walk finds nothing either. A loop of links cannot be read.
        {"D:\\Nothing\\Here", -1, kNone},
        {"C:\\Links\\loop", -1, FolderRefusal::kUnknownIdentity},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judged(c.path, c.owner), c.refusal) << c.path << " for " << c.owner;
    EXPECT_EQ(judgeFolderReached("D:\\Documents", guard, folders).reason(),
              "holds or is a guarded folder (C:\\Users\\me\\Documents)");
}

TEST_F(GuardIdentities, ATaskEmptiesItsOwnFolderUnderAnySpellingAndNoOtherTaskDoes) {
    folders.addLink("C:\\Links\\cookies", "C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies");
    folders.addLink("C:\\Links\\temp", "C:\\Windows\\Temp");
    guard.guarded.push_back({"F:\\Cookies", kCookies}); // the user's own choice, on a second disk
    readGuardedIdentities(guard, folders);
    EXPECT_EQ(
        judged("C:\\Documents and Settings\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", kCookies),
        kNone);
    EXPECT_EQ(judged("C:\\Links\\cookies", kCookies), kNone);
    EXPECT_EQ(judged("C:\\Links\\cookies", kDocuments), FolderRefusal::kGuardedFolder);
    // Its own folder only, not the folders above it.
    EXPECT_EQ(judged("C:\\Documents and Settings\\me\\AppData\\Roaming", kCookies),
              FolderRefusal::kGuardedFolder);
    EXPECT_EQ(judged("F:\\Cookies", kCookies), kNone);
    EXPECT_EQ(judged("F:\\Cookies", -1), FolderRefusal::kGuardedFolder);
    EXPECT_EQ(judged("C:\\Links\\temp", kWindowsTemp), kNone);
    EXPECT_EQ(judged("C:\\Links\\temp", kCookies), FolderRefusal::kInsideWindows);
    // Cookies redirected onto the documents: their own task may not empty them either.
    guard.guarded.push_back({"C:\\Links\\docs-cookies", kCookies});
    folders.addLink("C:\\Links\\docs-cookies", "C:\\Users\\me\\Documents");
    readGuardedIdentities(guard, folders);
    EXPECT_EQ(judged("C:\\Links\\docs-cookies", kCookies), FolderRefusal::kGuardedFolder);
}

TEST_F(GuardIdentities, AFolderThatCannotBeReadIsRefusedAndAGuardedOneMadeLaterIsFound) {
    folders.addFolder("F:\\Locked");
    folders.makeUnreadable("F:\\Locked");
    readGuardedIdentities(guard, folders);
    EXPECT_EQ(judged("F:\\Locked"), FolderRefusal::kUnknownIdentity);
    EXPECT_EQ(judgeFolderReached("F:\\Locked", guard, folders).reason(),
              "it could not be opened to see what it is");

    // The documents moved to F: before the folder there was made.
    guard.guarded.push_back({"F:\\Media\\Documents", kDocuments});
    readGuardedIdentities(guard, folders);
    folders.addFolder("F:\\Media\\Documents\\thesis");
    folders.addLink("C:\\Links\\media", "F:\\Media");
    EXPECT_EQ(judged("C:\\Links\\media"), kNone);
    EXPECT_TRUE(readMissingIdentities(guard, folders));
    EXPECT_EQ(judged("C:\\Links\\media"), FolderRefusal::kGuardedFolder);
    EXPECT_FALSE(readMissingIdentities(guard, folders));
}

// A volume's serial number is the one costly question (under Wine, another process): asked only
// when a folder's place on its volume agrees with a guarded one's, and a volume that will not
// answer counts as the guarded folder's.
TEST_F(GuardIdentities, TheVolumeIsAskedOnlyWhenThePlaceAgrees) {
    folders.addFolder("F:\\Users\\me");
    readGuardedIdentities(guard, folders);
    const struct {
        const char* path;
        int owner;
    } unasked[] = {
        {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", kCookies},
        {"C:\\Windows\\Temp", kWindowsTemp},
        {"C:\\Users\\me\\AppData\\Local\\Temp", -1},
        {"F:\\Media", -1},
    };
    for (const auto& c : unasked)
        EXPECT_EQ(judged(c.path, c.owner), kNone) << c.path;
    EXPECT_EQ(folders.volumeReads(), 0);

    // The same place on another volume: told apart by the volume alone.
    EXPECT_EQ(judged("F:\\Users\\me"), kNone);
    EXPECT_GT(folders.volumeReads(), 0);
    EXPECT_EQ(judged("C:\\Documents and Settings\\me\\Documents"), FolderRefusal::kGuardedFolder);
    folders.makeVolumeUnreadable("F:");
    EXPECT_EQ(judged("F:\\Users\\me"), FolderRefusal::kGuardedFolder);
}

TEST(FolderIdentityRules, ComparesVolumesAndTheChainAboveAFolder) {
    const auto at = [](std::uint32_t volume, std::uint64_t index, const char* path) {
        FolderIdentity identity;
        identity.state = FolderIdentity::State::kRead;
        identity.volume = volume;
        identity.index = index;
        identity.pathOnVolume = comparablePathOnVolume(path);
        return identity;
    };
    const FolderIdentity programFiles = at(1, 10, "\\Program Files");
    EXPECT_FALSE(isAtOrAbove(programFiles, at(1, 11, "\\Program Files (x86)\\Opera")));
    EXPECT_TRUE(isAtOrAbove(programFiles, at(1, 12, "\\program files\\Opera\\")));
    EXPECT_FALSE(isAtOrAbove(programFiles, at(2, 12, "\\Program Files\\Opera")));
    EXPECT_TRUE(isAtOrAbove(at(1, 0, "\\"), programFiles));
    EXPECT_TRUE(isBelow(at(1, 12, "\\Program Files\\Opera"), programFiles));
    EXPECT_FALSE(isBelow(programFiles, programFiles));
    // One file index is one folder, whatever its name says (a folder renamed since).
    EXPECT_TRUE(isSameFolder(programFiles, at(1, 10, "\\Programs")));
    EXPECT_FALSE(isSameFolder(programFiles, FolderIdentity()));
    EXPECT_TRUE(isVolumeRoot(at(3, 5, "/")));
    EXPECT_EQ(comparablePathOnVolume("Users/me\\"), "\\USERS\\ME");
}
