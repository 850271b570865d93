// The statements that scrub the Firefox places database, in the order they run. Places that are
// neither bookmarked nor "place:" queries first have their address, title, reversed host and
// favicon overwritten with 32 spaces, then lose their rows; every visit goes.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> kFirefoxPlacesStatements = {
    "UPDATE moz_favicons SET url=\"                                \""
    ",data=\"                                \""
    " WHERE moz_favicons.id IN (SELECT moz_places.favicon_id"
    " FROM moz_places LEFT JOIN moz_bookmarks ON moz_places.id=moz_bookmarks.fk"
    " WHERE moz_bookmarks.fk ISNULL AND moz_places.url NOT LIKE 'place:%')",
    "DELETE FROM moz_favicons"
    " WHERE moz_favicons.id IN (SELECT moz_places.favicon_id"
    " FROM moz_places LEFT JOIN moz_bookmarks ON moz_places.id=moz_bookmarks.fk"
    " WHERE moz_bookmarks.fk ISNULL AND moz_places.url NOT LIKE 'place:%')",
    "UPDATE moz_places SET url=\"                                \""
    ",title=\"                                \""
    ",rev_host=\"                                \""
    " WHERE moz_places.id IN (SELECT moz_places.id"
    " FROM moz_places LEFT JOIN moz_bookmarks ON moz_places.id=moz_bookmarks.fk"
    " WHERE moz_bookmarks.fk ISNULL AND moz_places.url NOT LIKE 'place:%')",
    "DELETE FROM moz_places"
    " WHERE moz_places.id IN (SELECT moz_places.id"
    " FROM moz_places LEFT JOIN moz_bookmarks ON moz_places.id=moz_bookmarks.fk"
    " WHERE moz_bookmarks.fk ISNULL AND moz_places.url NOT LIKE 'place:%')",
    "DELETE FROM moz_historyvisits WHERE 1=1",
};
