// Any bytes as Firefox's profiles.ini: every path the parser keeps is free of control characters,
// and every folder made of a relative one stays below its base, a plain path.
#include "cleaners/browsers/mozilla/FirefoxProfilesIni.h"
#include "engine/guard/FolderGuardRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const std::string kBase = "C:\\Users\\me\\AppData\\Roaming\\Mozilla\\Firefox";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const ProfilesIniEntry& entry : parseProfilesIni(text)) {
        check(!entry.path.empty());
        check(isPlainPathText(entry.path));
        check(entry.path.find('/') == std::string::npos);
        const std::string folder = profileFolderBelow(kBase, entry.path);
        if (folder.empty()) continue;
        check(isBelow(folder, kBase));
        // Below a plain base, a walk from it is refused at most for a name Windows would rewrite.
        const FolderRefusal refusal = judgeFolder(folder, FolderGuard()).refusal;
        check(refusal == FolderRefusal::kNone || refusal == FolderRefusal::kNotPlainPath);
    }
    return 0;
}
