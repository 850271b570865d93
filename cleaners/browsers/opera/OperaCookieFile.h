// Opera's cookie file (cookies4.dat), in Opera's generic binary format: a header (file version,
// application version, the byte lengths of tags and of record lengths, all big-endian), then
// tagged records. The cookie file is a tree written depth first: a domain record (tag 1) names
// one part of a host ("com", then "example"), path records (2) and cookie records (3) follow it,
// and flags close them again (end of domain 4, end of path 5, with the tag's top bit set).
#pragma once

#include "cleaners/browsers/CookieFileFilter.h"

#include <string_view>

// The file without the cookie records of the hosts `keep` does not keep; every other record (the
// domains and paths themselves, their settings, what this reader does not know) stays byte for
// byte. Unreadable when a length runs past the file, a domain lacks its name, an end has no
// beginning or a cookie no domain.
CookieFileFilter filterOperaCookieFile(std::string_view bytes, const CookieKeepList& keep);
