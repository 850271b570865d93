// Any bytes as a folder to walk (first line) and a guarded folder owned by a task (second line):
// a folder the guard lets through is a plain full path that holds no guarded folder; the case of
// ASCII letters changes nothing, and no change of case makes a refused folder pass. The folder
// made real in a file system with a second drive letter and a junction for the profile is one
// folder under all three spellings, judged alike, and never passes where its spelling is refused.
#include "engine/files/CaseFold.h"
#include "engine/guard/FolderGuardIdentities.h"
#include "tests/logic/FakeFolders.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const int kOwner = 2;

FolderGuard guardWith(const std::string& owned) {
    FolderGuard guard;
    guard.guarded = {{"C:\\Program Files", 38},
                     {"C:\\Users\\me", 40},
                     {"C:\\Users\\me\\Documents", 5},
                     {"C:\\Users\\\xC3\x84rger\\Documents", 5},
                     {owned, kOwner}};
    guard.windows = {"C:\\Windows", "C:\\Windows\\System32"};
    guard.ownInsideWindows = {{"C:\\Windows\\Temp", 0x10000}};
    guard.hostNames = {"WORKSTATION"};
    return guard;
}

// The rest of `folder` below the profile, or false when it is not below it.
bool belowProfile(const std::string& folder, std::string& rest) {
    const std::string profile = "C:\\USERS\\ME\\";
    if (foldedCase(folder).compare(0, profile.size(), profile) != 0) return false;
    rest = folder.substr(profile.size());
    return true;
}

void checkIdentities(const std::string& folder, FolderGuard guard, int owner) {
    FakeFolders folders;
    folders.addVolume("C:", 1);
    folders.addLink("D:", "C:\\Users\\me");
    folders.addLink("C:\\Documents and Settings", "C:\\Users");
    for (const char* made :
         {"C:\\Program Files", "C:\\Users\\me\\Documents", "C:\\Windows\\System32", "C:\\Windows\\Temp"})
        folders.addFolder(made);
    for (const GuardedFolder& guarded : guard.guarded)
        folders.addFolder(guarded.path);
    folders.addFolder(folder);
    readGuardedIdentities(guard, folders);
    const bool refused = judgeFolderReached(folder, guard, folders, owner).refused();
    if (judgeFolder(folder, guard, owner).refused()) check(refused);
    std::string rest;
    if (!refused || !belowProfile(folder, rest)) return;
    for (const std::string& spelling : {"D:\\" + rest, "C:\\Documents and Settings\\me\\" + rest})
        check(judgeFolderReached(spelling, guard, folders, owner).refused());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = text.find('\n');
    const std::string folder = text.substr(0, newline);
    const std::string owned = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    const FolderGuard guard = guardWith(owned);

    const std::string folded = foldedCase(folder);
    std::string lowerAscii = folder;
    for (char& c : lowerAscii)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    check(foldedCase(folded) == folded);
    for (int owner : {kNoOwner, kOwner}) {
        const FolderVerdict verdict = judgeFolder(folder, guard, owner);
        // A folder whose folded case is refused is refused too. The other way round need not hold:
        // a long s before a colon is no drive letter, its folded "s:" is one.
        if (judgeFolder(folded, guard, owner).refused()) check(verdict.refused());
        check(judgeFolder(lowerAscii, guard, owner).refusal == verdict.refusal);
        check(verdict.refused() == !verdict.reason().empty());
        checkIdentities(folder, guard, owner);
        if (verdict.refused()) continue;
        const std::string plain = withoutLiteralPrefix(normalisedFolderPath(folder));
        check(!hasControlCharacter(folder));
        check(isAbsoluteFolderPath(plain));
        check(!isDriveRoot(plain));
        for (const GuardedFolder& guarded : guard.guarded)
            check(guarded.owner == owner || guarded.path.empty() || !isSameOrAbove(plain, guarded.path));
        for (const std::string& windows : guard.windows)
            check(!isSameOrAbove(plain, windows));
    }
    return 0;
}
