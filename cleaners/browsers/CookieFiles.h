// A browser's cookie file cleared for the keep list: read first (which changes nothing) to report
// its hosts, then only what goes is taken through the effects.
#pragma once

#include "cleaners/browsers/CookieFileFilter.h"
#include "engine/run/Cleaner.h"

#include <string>
#include <string_view>

// A reader of one cookie file format (cleaners/browsers/CookieFileFilter.h).
using CookieFileReader = CookieFileFilter (*)(std::string_view bytes, const CookieKeepList& keep);

// Reports the file's hosts, then: with an empty list, or when none of its cookies stays, the file
// goes whole, as every cookie file did before there was a list; when some stay, it is rewritten
// with only those. A file that cannot be read, or not in full, stays whole while the list keeps
// anything, since it may hold a kept host's cookies; that is reported.
void clearCookieFile(Cleaner& cleaner, const std::string& path, const CookieKeepList& keep,
                     CookieFileReader reader);

// The file as the reader reads it, for a task that only looks; unreadable when it cannot be read.
CookieFileFilter readCookieFile(const std::string& path, const CookieKeepList& keep, CookieFileReader reader);
