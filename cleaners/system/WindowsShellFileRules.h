// Which entries of the folders where Windows keeps its newer traces a clean takes, by name alone.
// Windows compares names without regard to case, and so do these rules.
#pragma once

#include <string_view>

// The jump lists' folders inside the Recent folder: the jump-lists option's, never Recent Items'.
bool isJumpListFolderName(std::string_view name);
// A program's list in AutomaticDestinations: "<id>.automaticDestinations-ms", but not Explorer's
// own list, which holds the folders pinned to Quick Access.
bool isAutomaticJumpListName(std::string_view name);
// A program's own list in CustomDestinations: "<id>.customDestinations-ms".
bool isCustomJumpListName(std::string_view name);
// Explorer's pictures of the user's files: "thumbcache_<size>.db" (its icon caches stay).
bool isThumbnailCacheName(std::string_view name);
// A crash dump in the user's CrashDumps folder: "<program>.<id>.dmp".
bool isCrashDumpName(std::string_view name);
