// The statements that scrub the Firefox places database, in the order they run. Places that are
// neither bookmarked nor "place:" queries first have their address, title, reversed host and
// favicon overwritten with 32 spaces, then lose their rows; every visit goes.
#pragma once

#include "engine/stores/ScrubStatement.h"

#include <initializer_list>
#include <string>
#include <vector>

// The places that are neither bookmarked nor "place:" queries, and their icons.
inline const char kFirefoxUnbookmarkedPlaces[] =
    "moz_places.id IN (SELECT moz_places.id"
    " FROM moz_places LEFT JOIN moz_bookmarks ON moz_places.id=moz_bookmarks.fk"
    " WHERE moz_bookmarks.fk ISNULL AND moz_places.url NOT LIKE 'place:%')";
inline const char kFirefoxIconsOfUnbookmarkedPlaces[] =
    "moz_favicons.id IN (SELECT moz_places.favicon_id"
    " FROM moz_places LEFT JOIN moz_bookmarks ON moz_places.id=moz_bookmarks.fk"
    " WHERE moz_bookmarks.fk ISNULL AND moz_places.url NOT LIKE 'place:%')";

inline const std::vector<ScrubStatement> kFirefoxPlacesStatements = {
    overwriteRows("moz_favicons",
                  "url=\"                                \""
                  ",data=\"                                \"",
                  kFirefoxIconsOfUnbookmarkedPlaces),
    deleteRows("moz_favicons", kFirefoxIconsOfUnbookmarkedPlaces),
    overwriteRows("moz_places",
                  "url=\"                                \""
                  ",title=\"                                \""
                  ",rev_host=\"                                \"",
                  kFirefoxUnbookmarkedPlaces),
    deleteRows("moz_places", kFirefoxUnbookmarkedPlaces),
    deleteRows("moz_historyvisits", kEveryRow),
};

// What the history scrub removes besides the places above, in the layouts Firefox has written since
// (3.0: places.sqlite with moz_inputhistory and moz_annos; 50: url_hash; 55: favicons in
// favicons.sqlite; 62: moz_origins; from about 87: moz_places_metadata and its search queries). Each
// is a table and the condition of its rows, deleted by one statement; a row set serves both the
// history and the download scrub. A table that a profile's Firefox did not write makes its
// statement fail alone.
struct FirefoxRowSet {
    const char* table;
    const char* condition;
};

inline std::vector<ScrubStatement> withDeletes(std::vector<ScrubStatement> statements,
                                               std::initializer_list<const FirefoxRowSet*> rowSets) {
    for (const FirefoxRowSet* rows : rowSets)
        statements.push_back(deleteRows(rows->table, rows->condition));
    return statements;
}

// The pages that keep their places (bookmarked ones) lose when and how often they were visited
// and typed, which the history views and the address bar would still show.
inline const char kFirefoxVisitedKeptPlaces[] = "visit_count<>0 OR last_visit_date NOTNULL OR typed<>0";
inline const ScrubStatement kFirefoxForgetVisitsOfKeptPlaces =
    overwriteRows("moz_places", "visit_count=0,last_visit_date=NULL,typed=0", kFirefoxVisitedKeptPlaces);

// Sites that no remaining place belongs to.
inline const FirefoxRowSet kFirefoxUnusedOrigins = {
    "moz_origins", "NOT EXISTS (SELECT 1 FROM moz_places WHERE moz_places.origin_id=moz_origins.id)"};
// What was typed into the address bar to reach pages: history, whether the page stays or not.
inline const FirefoxRowSet kFirefoxInputHistory = {"moz_inputhistory", "1=1"};
// Annotations of pages that are gone (since 26 also where each download was saved).
inline const FirefoxRowSet kFirefoxAnnotationsOfRemovedPlaces = {
    "moz_annos", "NOT EXISTS (SELECT 1 FROM moz_places WHERE moz_places.id=moz_annos.place_id)"};
// How long each page was looked at, and the searches that led there.
inline const FirefoxRowSet kFirefoxPageInteractions = {"moz_places_metadata", "1=1"};
inline const FirefoxRowSet kFirefoxSearchQueries = {"moz_places_metadata_search_queries", "1=1"};

// favicons.sqlite, attached under this name: the pages whose icons it knows, by address (a NULL
// address among the places would make NOT IN match nothing), the links of those pages to icons,
// then the icons no page uses any more. An icon at a site's root ("/favicon.ico") is found by the
// site alone and stays while a place of that site does.
inline const char kFirefoxFaviconsName[] = "favicons";
inline const FirefoxRowSet kFirefoxIconPagesOfRemovedPlaces = {
    "favicons.moz_pages_w_icons", "page_url NOT IN (SELECT url FROM main.moz_places WHERE url NOTNULL)"};
inline const FirefoxRowSet kFirefoxIconLinksOfRemovedPages = {
    "favicons.moz_icons_to_pages", "page_id NOT IN (SELECT id FROM favicons.moz_pages_w_icons)"};
inline const FirefoxRowSet kFirefoxUnusedPageIcons = {
    "favicons.moz_icons", "root=0 AND id NOT IN (SELECT icon_id FROM favicons.moz_icons_to_pages)"};
inline const FirefoxRowSet kFirefoxUnusedRootIcons = {
    "favicons.moz_icons",
    "root<>0 AND id NOT IN (SELECT icon_id FROM favicons.moz_icons_to_pages) AND icon_url NOT IN (SELECT"
    " prefix||host||'/favicon.ico' FROM main.moz_origins WHERE prefix NOTNULL AND host NOTNULL)"};

// The whole history scrub of places.sqlite with favicons.sqlite attached: the statements above
// first, exactly as they stand, then the rest in an order in which each sees the rows that the
// earlier ones removed.
inline std::vector<ScrubStatement> firefoxHistoryScrubStatements() {
    std::vector<ScrubStatement> statements = kFirefoxPlacesStatements;
    statements.push_back(kFirefoxForgetVisitsOfKeptPlaces);
    return withDeletes(
        statements, {&kFirefoxUnusedOrigins, &kFirefoxInputHistory, &kFirefoxAnnotationsOfRemovedPlaces,
                     &kFirefoxPageInteractions, &kFirefoxSearchQueries, &kFirefoxIconPagesOfRemovedPlaces,
                     &kFirefoxIconLinksOfRemovedPages, &kFirefoxUnusedPageIcons, &kFirefoxUnusedRootIcons});
}

// The download list: since 26 kept in places as visits of the download kind (7), with
// annotations that say where each file was saved. The pages that only downloads brought into
// places go with them, with what hangs on them; the rest of the history stays.
inline const FirefoxRowSet kFirefoxDownloadOnlyPlaces = {
    "moz_places",
    "id IN (SELECT place_id FROM moz_historyvisits WHERE visit_type=7)"
    " AND NOT EXISTS (SELECT 1 FROM moz_historyvisits WHERE moz_historyvisits.place_id=moz_places.id"
    " AND visit_type<>7) AND NOT EXISTS (SELECT 1 FROM moz_bookmarks WHERE moz_bookmarks.fk=moz_places.id)"
    " AND url NOT LIKE 'place:%'"};
inline const FirefoxRowSet kFirefoxDownloadVisits = {"moz_historyvisits", "visit_type=7"};
inline const FirefoxRowSet kFirefoxDownloadAnnotations = {
    "moz_annos", "anno_attribute_id IN (SELECT id FROM moz_anno_attributes WHERE name LIKE 'downloads/%')"};
inline const FirefoxRowSet kFirefoxInputHistoryOfRemovedPlaces = {
    "moz_inputhistory",
    "NOT EXISTS (SELECT 1 FROM moz_places WHERE moz_places.id=moz_inputhistory.place_id)"};
inline const FirefoxRowSet kFirefoxInteractionsOfRemovedPlaces = {
    "moz_places_metadata",
    "NOT EXISTS (SELECT 1 FROM moz_places WHERE moz_places.id=moz_places_metadata.place_id)"};
inline const FirefoxRowSet kFirefoxUnusedSearchQueries = {
    "moz_places_metadata_search_queries",
    "NOT EXISTS (SELECT 1 FROM moz_places_metadata WHERE moz_places_metadata.search_query_id="
    "moz_places_metadata_search_queries.id)"};

inline std::vector<ScrubStatement> firefoxDownloadScrubStatements() {
    return withDeletes({}, {&kFirefoxDownloadOnlyPlaces, &kFirefoxDownloadVisits,
                            &kFirefoxDownloadAnnotations, &kFirefoxAnnotationsOfRemovedPlaces,
                            &kFirefoxInputHistoryOfRemovedPlaces, &kFirefoxInteractionsOfRemovedPlaces,
                            &kFirefoxUnusedSearchQueries, &kFirefoxUnusedOrigins,
                            &kFirefoxIconPagesOfRemovedPlaces, &kFirefoxIconLinksOfRemovedPages,
                            &kFirefoxUnusedPageIcons, &kFirefoxUnusedRootIcons});
}
