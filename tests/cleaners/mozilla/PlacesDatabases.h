// Firefox places databases of two generations, with real schemas: the older one keeps favicons in
// moz_favicons and has unique addresses; the current one has url_hash, origins and write-ahead
// logging, its favicons in favicons.sqlite beside it.
#pragma once

#include "tests/support/TestDatabase.h"

#include <string>
#include <vector>

enum class PlacesGeneration { Old, Current };
const char* nameOf(PlacesGeneration generation);

// Every database holds the same places: one bookmarked page, one "place:" query, and three
// history-only pages, each with visits; the old generation gives three of them favicons. The
// current one adds a page that only a download brought in (and a download from a history page),
// and the sites, typed input, annotations and page interactions that go with them.
void createPlaces(const std::wstring& path, PlacesGeneration generation);

// What the scrub must keep and what must disappear.
extern const std::vector<std::string> kKeptAddresses;
// Addresses, titles, reversed hosts and favicon addresses of the history-only places.
extern const std::vector<std::string> kRemovedTexts;
