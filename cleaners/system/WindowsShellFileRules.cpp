#include "cleaners/system/WindowsShellFileRules.h"

#include "options/PlainText.h"

#include <string>

namespace {

// The name ends with the suffix (given in lower case) and has something before it.
bool hasStemAndSuffix(std::string_view name, std::string_view lowerSuffix) {
    return name.size() > lowerSuffix.size() && endsWith(lowerAscii(name), lowerSuffix);
}

} // namespace

bool isJumpListFolderName(std::string_view name) {
    const std::string lower = lowerAscii(name);
    return lower == "automaticdestinations" || lower == "customdestinations";
}

bool isAutomaticJumpListName(std::string_view name) {
    return hasStemAndSuffix(name, ".automaticdestinations-ms") &&
           lowerAscii(name) != "f01b4d95cf55d32a.automaticdestinations-ms";
}

bool isCustomJumpListName(std::string_view name) {
    return hasStemAndSuffix(name, ".customdestinations-ms");
}

bool isThumbnailCacheName(std::string_view name) {
    const std::string lower = lowerAscii(name);
    return lower.size() > 14 && startsWith(lower, "thumbcache_") && endsWith(lower, ".db");
}

bool isCrashDumpName(std::string_view name) {
    return hasStemAndSuffix(name, ".dmp");
}
