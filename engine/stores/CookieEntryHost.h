// The host of a WinINet cookie entry, whose address reads "Cookie:user@host/path".
#pragma once

#include "options/CookieKeepList.h"

#include <optional>
#include <string_view>

// The host as written ("www.example.com"), or nothing when the address is not a cookie entry's.
std::optional<std::string_view> cookieEntryHost(std::string_view sourceUrl);

// Whether a cookies clean leaves the entry: `keep` keeps its host. An entry whose host cannot be
// read stays while the list keeps anything, since it may be a kept host's.
bool keepsCookieEntry(const CookieKeepList* keep, std::string_view sourceUrl);
