// Safari's cookie files in the Cookies folder: Cookies.plist (an XML property list, an array of
// one dictionary per cookie with its Domain, Name, Value, Path and Expires) and the later
// Cookies.binarycookies (a big-endian header "cook" with the page count and each page's size;
// pages of little-endian cookie records, each giving its own size and where its host, name, path
// and value strings lie in it; a checksum of the pages after them).
#pragma once

#include "cleaners/browsers/CookieFileFilter.h"

#include <string_view>

// The property list without the dictionaries of the hosts `keep` does not keep (each with the
// blank before it); everything else stays byte for byte. Unreadable when the array or a
// dictionary is not closed, a dictionary holds another element that can hold a dictionary, or its
// Domain is missing or written with an entity.
CookieFileFilter filterSafariCookiesPlist(std::string_view bytes, const CookieKeepList& keep);

// The file rebuilt from the kept cookie records (each byte for byte), pages left empty dropped,
// the checksum made anew and whatever follows it kept. Unreadable when a size or an offset points
// outside its page or file, or a string is not ended within its record.
CookieFileFilter filterSafariBinaryCookies(std::string_view bytes, const CookieKeepList& keep);
