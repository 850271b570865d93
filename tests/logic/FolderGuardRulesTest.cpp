#include "engine/files/CaseFold.h"
#include "engine/guard/FolderGuardRules.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

// Owners as the Windows part names them (CSIDLs); their values do not matter here.
const int kCookies = 2;
const int kDocuments = 5;
const int kRecent = 8;
const int kHistory = 34;
const int kWindowsTemp = 0x10000;

FolderGuard testGuard() {
    FolderGuard guard;
    guard.guarded = {{"C:\\Program Files", 38},
                     {"C:\\Program Files (x86)", 42},
                     {"C:\\Users\\me", 40},
                     {"C:\\Users\\me\\Documents", kDocuments},
                     {"C:\\Users\\me\\AppData\\Roaming", 26},
                     {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", kCookies},
                     {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Recent", kRecent},
                     {"C:\\Users\\me\\AppData\\Local\\Microsoft\\Windows\\History", kHistory},
                     {"C:\\Users\\\xC3\x84rger\\Documents", kDocuments}, // "Ärger"
                     {"D:\\Photos", 39}};
    guard.windows = {"C:\\Windows", "C:\\Windows\\System32"};
    guard.ownInsideWindows = {{"C:\\Windows\\Temp", kWindowsTemp}};
    guard.programFolders = {"E:\\Apps\\Quill"};
    guard.hostNames = {"WORKSTATION", "workstation.example.org", "192.168.1.20"};
    return guard;
}

const FolderRefusal kNone = FolderRefusal::kNone;

} // namespace

TEST(FolderGuardRules, JudgesEveryStartOfAWalk) {
    const FolderGuard guard = testGuard();
    const struct {
        std::string folder;
        int owner;
        FolderRefusal refusal;
    } cases[] = {
        // A program's own folders, below the guarded ones.
        {"C:\\Program Files\\Opera", kNoOwner, kNone},
        {"C:\\Program Files (x86)\\mozilla.org\\Mozilla\\", kNoOwner, kNone},
        {"C:/Program Files/Opera/", kNoOwner, kNone},
        {"C:\\Users\\me\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles", kNoOwner, kNone},
        {"C:\\Users\\me\\Documents\\Projects", kNoOwner, kNone},
        {"E:\\PortableApps\\Opera", kNoOwner, kNone},
        {"\\\\server\\share\\Opera", kNoOwner, kNone},
        {"\\\\?\\C:\\Users\\me\\AppData\\Local\\Temp", kNoOwner, kNone},
        {"\\\\?\\UNC\\server\\share\\Opera", kNoOwner, kNone},
        // Roots of drives and shares, wherever they are written.
        {"C:\\", kNoOwner, FolderRefusal::kDriveRoot},
        {"c:", kNoOwner, FolderRefusal::kDriveRoot},
        {"D:/", kNoOwner, FolderRefusal::kDriveRoot},
        {"\\", kNoOwner, FolderRefusal::kDriveRoot},
        {"\\\\?\\C:\\", kNoOwner, FolderRefusal::kDriveRoot},
        {"\\\\server\\share", kNoOwner, FolderRefusal::kShareRoot},
        {"\\\\server\\share\\", kNoOwner, FolderRefusal::kShareRoot},
        {"\\\\?\\UNC\\server\\share", kNoOwner, FolderRefusal::kShareRoot},
        // This machine's shares, and the administrative shares of any machine.
        {"\\\\localhost\\C$\\Users\\me\\Documents", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\LOCALHOST.\\Users\\me", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\127.0.0.1\\c$\\Windows\\System32", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\127.0.0.1\\users\\me", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\127.1\\share\\x", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\2130706433\\share\\x", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\0x7f.0.0.1\\share\\x", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\::1\\share\\x", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\0--1.ipv6-literal.net\\share\\x", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\::ffff:127.0.0.1\\share\\x", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\workstation\\share\\x", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\Workstation.Example.Org\\share\\x", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\server\\D$\\Data", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\server\\ADMIN$\\Temp", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\?\\UNC\\localhost\\C$\\Users", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\192.168.1.20\\Users\\me", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\3232235796\\Users\\me", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\0xc0.168.0x1.024\\Users\\me", kNoOwner, FolderRefusal::kLoopbackOrAdministrativeShare},
        {"\\\\192.168.1.21\\Users\\me", kNoOwner, kNone},
        {"\\\\192.168.1.20.example.org\\Users\\me", kNoOwner, kNone},
        {"\\\\128.0.0.1\\share\\x", kNoOwner, kNone},
        {"\\\\fe80--1.ipv6-literal.net\\share\\x", kNoOwner, kNone},
        // Devices and unparsed paths.
        {"\\\\.\\C:\\Users\\me\\Temp", kNoOwner, FolderRefusal::kDevicePath},
        {"\\\\.\\PhysicalDrive0", kNoOwner, FolderRefusal::kDevicePath},
        {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\x", kNoOwner, FolderRefusal::kDevicePath},
        {"\\\\?\\Volume{0b1e}\\x", kNoOwner, FolderRefusal::kDevicePath},
        {"\\??\\C:\\Users\\me\\x", kNoOwner, FolderRefusal::kDevicePath},
        // A NUL or another control character: Windows would open a shorter path than the one judged.
        {"C:\\Users\\me\\Documents\\thesis.docx\0x"s, kNoOwner, FolderRefusal::kControlCharacter},
        {"C:\\Users\\me\\Apps\tx", kNoOwner, FolderRefusal::kControlCharacter},
        // Paths that do not say plainly where they lead.
        {"Opera", kNoOwner, FolderRefusal::kNotPlainPath},
        {"C:Opera", kNoOwner, FolderRefusal::kNotPlainPath},
        {"", kNoOwner, FolderRefusal::kNotPlainPath},
        {"C:\\Program Files\\Opera\\..\\..", kNoOwner, FolderRefusal::kNotPlainPath},
        {"C:\\Program Files\\.\\Opera", kNoOwner, FolderRefusal::kNotPlainPath},
        {"C:\\Users\\me\\Documents.", kNoOwner, FolderRefusal::kNotPlainPath},
        {"C:\\Users\\me\\Documents \\x", kNoOwner, FolderRefusal::kNotPlainPath},
        {"C:\\Users\\me\\Apps:stream", kNoOwner, FolderRefusal::kNotPlainPath},
        // The guarded folders themselves and the folders above them, whatever the case of their letters.
        {"C:\\Program Files", kNoOwner, FolderRefusal::kGuardedFolder},
        {"c:\\PROGRAM FILES\\", kNoOwner, FolderRefusal::kGuardedFolder},
        {"C:\\Users", kNoOwner, FolderRefusal::kGuardedFolder},
        {"C:\\Users\\me", kNoOwner, FolderRefusal::kGuardedFolder},
        {"C:\\Users\\me\\Documents\\", kNoOwner, FolderRefusal::kGuardedFolder},
        {"C:\\Users\\me\\AppData", kNoOwner, FolderRefusal::kGuardedFolder},
        {"C:\\Users\\me\\AppData\\Roaming\\Microsoft", kNoOwner, FolderRefusal::kGuardedFolder},
        {"D:\\Photos", kNoOwner, FolderRefusal::kGuardedFolder},
        {"C:\\Users\\\xC3\xA4rger\\Documents", kNoOwner, FolderRefusal::kGuardedFolder}, // "ärger"
        {"C:\\USERS\\\xC3\x84RGER", kNoOwner, FolderRefusal::kGuardedFolder},            // "ÄRGER"
        {"C:\\Users\\\xC3\xA4rger\\Documents\\Projekt", kNoOwner, kNone},
        // A special folder's own location, for its own task only.
        {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", kNoOwner,
         FolderRefusal::kGuardedFolder},
        {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", kHistory,
         FolderRefusal::kGuardedFolder},
        {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", kCookies, kNone},
        {"c:\\users\\ME\\appdata\\roaming\\microsoft\\windows\\cookies\\", kCookies, kNone},
        {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Recent", kRecent, kNone},
        {"C:\\Users\\me\\AppData\\Local\\Microsoft\\Windows\\History", kHistory, kNone},
        {"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows", kCookies, FolderRefusal::kGuardedFolder},
        // Windows' own tree: nothing at, above or below it, but its Temp folder for its own task.
        {"C:\\Windows", kNoOwner, FolderRefusal::kGuardedFolder},
        {"C:\\WINDOWS\\System32", kNoOwner, FolderRefusal::kGuardedFolder},
        {"C:\\Windows\\System32\\drivers", kNoOwner, FolderRefusal::kInsideWindows},
        {"\\\\?\\C:\\Windows\\Fonts", kNoOwner, FolderRefusal::kInsideWindows},
        {"C:\\Windows\\Temp", kNoOwner, FolderRefusal::kInsideWindows},
        {"C:\\Windows\\Temp", kCookies, FolderRefusal::kInsideWindows},
        {"C:\\windows\\temp", kWindowsTemp, kNone},
        {"C:\\Windows\\Temp\\sub", kWindowsTemp, FolderRefusal::kInsideWindows},
        {"C:\\Windows2\\Opera", kNoOwner, kNone},
        // This program's folder: nothing at, above or below it, for any task.
        {"E:\\Apps\\quill", kCookies, FolderRefusal::kGuardedFolder},
        {"E:\\Apps", kNoOwner, FolderRefusal::kGuardedFolder},
        {"E:\\Apps\\Quill\\Data\\profile", kNoOwner, FolderRefusal::kInsideProgramFolder},
        {"E:\\Apps\\Quill2", kNoOwner, kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeFolder(c.folder, guard, c.owner).refusal, c.refusal) << printablePath(c.folder);
}

TEST(FolderGuardRules, AnOwnLocationThatIsAnotherGuardedFolderIsRefused) {
    FolderGuard guard = testGuard();
    // Cookies redirected to the documents, then to the profile, then to a drive's root.
    guard.guarded.push_back({"C:\\Users\\me\\Documents", kCookies});
    EXPECT_EQ(judgeFolder("C:\\Users\\me\\Documents", guard, kCookies).guardedFolder,
              "C:\\Users\\me\\Documents");
    guard.guarded.back().path = "C:\\Users\\me";
    EXPECT_EQ(judgeFolder("C:\\Users\\me", guard, kCookies).refusal, FolderRefusal::kGuardedFolder);
    guard.guarded.back().path = "C:\\";
    EXPECT_EQ(judgeFolder("C:\\", guard, kCookies).refusal, FolderRefusal::kDriveRoot);
}

TEST(FolderGuardRules, SaysWhyItRefused) {
    const FolderGuard guard = testGuard();
    EXPECT_EQ(judgeFolder("C:\\Users\\me", guard).reason(), "holds or is a guarded folder (C:\\Users\\me)");
    EXPECT_EQ(judgeFolder("C:\\Users", guard).reason(), "holds or is a guarded folder (C:\\Users\\me)");
    EXPECT_EQ(judgeFolder("D:\\", guard).reason(), "a drive's root");
    EXPECT_EQ(judgeFolder("\\\\server\\share", guard).reason(), "a network share's root");
    EXPECT_EQ(judgeFolder("\\\\127.0.0.1\\c$\\Windows\\System32", guard).reason(),
              "a loopback or administrative share");
    EXPECT_EQ(judgeFolder("\\\\.\\C:\\x", guard).reason(), "a device path");
    EXPECT_EQ(judgeFolder("C:\\Windows\\System32\\drivers", guard).reason(), "inside Windows");
    EXPECT_EQ(judgeFolder(std::string("C:\\x\0y", 6), guard).reason(), "a control character in its path");
    EXPECT_EQ(judgeFolder("C:\\Apps\\Opera", guard).reason(), "");
    EXPECT_EQ(printablePath(std::string("C:\\x\0y", 6)), "C:\\x\xEF\xBF\xBDy");
}

TEST(FolderGuardRules, ANameThatOnlyStartsLikeAGuardedFolderIsNotAboveIt) {
    EXPECT_FALSE(isSameOrAbove("C:\\Program Files", "C:\\Program Files (x86)\\Opera"));
    EXPECT_TRUE(isSameOrAbove("C:\\Program Files", "C:\\program files\\Opera"));
    EXPECT_FALSE(isBelow("C:\\Windows2\\Opera", "C:\\Windows"));
    EXPECT_TRUE(isBelow("C:\\Windows\\Opera", "c:\\windows\\"));
    EXPECT_FALSE(isBelow("C:\\Windows", "C:\\Windows"));
}

TEST(CaseFold, FoldsEveryLetterThatHasAnUpperCase) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"c:\\users\\me", "C:\\USERS\\ME"},
        {"\xC3\xA4rger", "\xC3\x84RGER"},                         // ärger
        {"\xC3\xBF", "\xC5\xB8"},                                 // ÿ → Ÿ
        {"\xC4\x81\xC4\x83", "\xC4\x80\xC4\x82"},                 // āă
        {"\xCF\x80\xCE\xB1", "\xCE\xA0\xCE\x91"},                 // πα
        {"\xD0\xB4\xD0\xBE\xD0\xBA", "\xD0\x94\xD0\x9E\xD0\x9A"}, // док
        {"\xEF\xBD\x81", "\xEF\xBC\xA1"},                         // fullwidth a
        {"\xC3\x9F\xE4\xB8\xAD", "\xC3\x9F\xE4\xB8\xAD"},         // ß and 中 have no simple upper case
        {"\xF0\x9F\x98\x80\xFF", "\xF0\x9F\x98\x80\xFF"},         // four-byte and broken bytes stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldedCase(c.text), c.folded) << c.text;
}

TEST(FolderGuardRules, APathReadFromOutsideIsPlainText) {
    EXPECT_TRUE(isPlainPathText("C:\\Program Files\\Opera"));
    EXPECT_TRUE(isPlainPathText("\\\\server\\share\\Opera"));
    EXPECT_FALSE(isPlainPathText("C:\\Users\\me\\Documents\\thesis.docx\0x"s));
    EXPECT_FALSE(isPlainPathText("C:\\Users\\me\\Documents\r\n"));
    EXPECT_FALSE(isPlainPathText("\\\\?\\C:\\Users\\me"));
    EXPECT_FALSE(isPlainPathText("//./PhysicalDrive0"));
    EXPECT_FALSE(isPlainPathText("\\??\\C:\\Users"));
}
