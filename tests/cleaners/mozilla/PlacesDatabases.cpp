/*
 * Builds the SQLite places databases of two generations that the Firefox tests clean. Both
 * generations hold a bookmarked page (place 1), a hidden query (place 2) and history pages, with
 * bookmark folders and visits added from shared rows. The current generation adds origins, typed
 * input, annotations, page metadata, a download page (place 6) and a separate favicons.sqlite
 * keyed by the same URL hashes. kKeptAddresses lists what must remain and kRemovedTexts what must
 * not. createPlaces runs a generation's schema, then its own rows, then the shared rows.
 */
#include "tests/cleaners/mozilla/PlacesDatabases.h"

#include "tests/cleaners/mozilla/MozillaTestProfiles.h"

#include <gtest/gtest.h>

// Place 1, which bookmark 3 points at through fk, and place 2, the hidden place: query.
const std::vector<std::string> kKeptAddresses = {"http://bookmarked.example/kept-page",
                                                 "place:sort=8&maxResults=10"};
// Every text here comes from rows of places 3 to 6 or their icons, annotations, input history,
// metadata and origins; none of them appears in a row tied to places 1 or 2.
const std::vector<std::string> kRemovedTexts = {
    "http://history-one.example/secret-path-one",
    "http://history-two.example/secret-path-two",
    "http://history-three.example/secret-path-three",
    "Secret title one",
    "Secret title two",
    "Secret title three",
    "elpmaxe.eno-yrotsih.",
    "elpmaxe.owt-yrotsih.",
    "elpmaxe.eerht-yrotsih.",
    "Secret description",
    "http://history-one.example/favicon-one.ico",
    "http://history-two.example/favicon-two.ico",
    // Found only in the current generation: the sites (origins, favicons.sqlite), what was typed
    // and searched to reach the pages and where a download was saved.
    "history-one.example",
    "history-two.example",
    "history-three.example",
    "secret typed",
    "secret search terms",
    "secret-download.pdf",
    "files.example",
    "secret-download.zip",
};

namespace {

// The old generation keeps icons in moz_favicons inside the same file and links a page to its icon
// through moz_places.favicon_id. DELETE journal mode keeps the database in one file.
const char kOldSchema[] =
    "PRAGMA page_size=4096; PRAGMA journal_mode=DELETE;"
    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,"
    " rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL,"
    " typed INTEGER DEFAULT 0 NOT NULL, favicon_id INTEGER, frecency INTEGER DEFAULT -1 NOT NULL,"
    " last_visit_date INTEGER);"
    "CREATE UNIQUE INDEX moz_places_url_uniqueindex ON moz_places (url);"
    "CREATE INDEX moz_places_faviconindex ON moz_places (favicon_id);"
    "CREATE INDEX moz_places_hostindex ON moz_places (rev_host);"
    "CREATE INDEX moz_places_frecencyindex ON moz_places (frecency);"
    "CREATE TABLE moz_favicons (id INTEGER PRIMARY KEY, url LONGVARCHAR UNIQUE, data BLOB,"
    " mime_type VARCHAR(32), expiration LONG);"
    "CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER,"
    " visit_date INTEGER, visit_type INTEGER, session INTEGER);"
    "CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, visit_date);"
    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,"
    " parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT,"
    " dateAdded INTEGER, lastModified INTEGER);"
    "CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);"
    "CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);";

// Place 1 uses icon 1 and places 3 and 4 use icons 2 and 3, while place 5 has none. Place 2 is
// hidden and has no rev_host.
const char kOldRows[] =
    "INSERT INTO moz_favicons VALUES (1, 'http://bookmarked.example/favicon.ico', x'89504E47', 'image/png', "
    "0),"
    " (2, 'http://history-one.example/favicon-one.ico', x'89504E47', 'image/png', 0),"
    " (3, 'http://history-two.example/favicon-two.ico', x'89504E47', 'image/png', 0);"
    "INSERT INTO moz_places VALUES"
    " (1, 'http://bookmarked.example/kept-page', 'Kept bookmark', 'elpmaxe.dekramkoob.', 3, 0, 1, 1, 100, 5),"
    " (2, 'place:sort=8&maxResults=10', 'Most visited', NULL, 0, 1, 0, NULL, 0, NULL),"
    " (3, 'http://history-one.example/secret-path-one', 'Secret title one', 'elpmaxe.eno-yrotsih.', 2, 0, 1, "
    "2, 90, 6),"
    " (4, 'http://history-two.example/secret-path-two', 'Secret title two', 'elpmaxe.owt-yrotsih.', 1, 0, 0, "
    "3, 80, 7),"
    " (5, 'http://history-three.example/secret-path-three', 'Secret title three', 'elpmaxe.eerht-yrotsih.', "
    "1, 0, 0, NULL, 70, 8);";

// The current generation adds moz_origins, url_hash, description and origin_id on places, plus
// input history, annotations and page metadata. It drops favicon_id because icons move to
// favicons.sqlite. WAL journal mode is stored in the file, so it is still in force when the
// database is opened again.
const char kCurrentSchema[] =
    "PRAGMA page_size=32768; PRAGMA journal_mode=WAL;"
    "CREATE TABLE moz_origins (id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT NULL,"
    " frecency INTEGER NOT NULL, UNIQUE (prefix, host));"
    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,"
    " rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL,"
    " typed INTEGER DEFAULT 0 NOT NULL, frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER,"
    " guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT 0 NOT NULL,"
    " description TEXT, preview_image_url TEXT, origin_id INTEGER REFERENCES moz_origins(id));"
    "CREATE INDEX moz_places_url_hashindex ON moz_places (url_hash);"
    "CREATE INDEX moz_places_hostindex ON moz_places (rev_host);"
    "CREATE INDEX moz_places_frecencyindex ON moz_places (frecency);"
    "CREATE UNIQUE INDEX moz_places_guid_uniqueindex ON moz_places (guid);"
    "CREATE INDEX moz_places_originidindex ON moz_places (origin_id);"
    "CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER,"
    " visit_date INTEGER, visit_type INTEGER, session INTEGER, source INTEGER DEFAULT 0 NOT NULL,"
    " triggeringPlaceId INTEGER);"
    "CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, visit_date);"
    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,"
    " parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT,"
    " dateAdded INTEGER, lastModified INTEGER, guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0,"
    " syncChangeCounter INTEGER NOT NULL DEFAULT 1);"
    "CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);"
    "CREATE UNIQUE INDEX moz_bookmarks_guid_uniqueindex ON moz_bookmarks (guid);"
    "CREATE TABLE moz_inputhistory (place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, use_count INTEGER,"
    " PRIMARY KEY (place_id, input));"
    "CREATE TABLE moz_anno_attributes (id INTEGER PRIMARY KEY, name VARCHAR(32) UNIQUE NOT NULL);"
    "CREATE TABLE moz_annos (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, anno_attribute_id INTEGER,"
    " content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration INTEGER DEFAULT 0, type INTEGER DEFAULT 0,"
    " dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT 0);"
    "CREATE UNIQUE INDEX moz_annos_placeattributeindex ON moz_annos (place_id, anno_attribute_id);"
    "CREATE TABLE moz_places_metadata_search_queries (id INTEGER PRIMARY KEY, terms TEXT NOT NULL UNIQUE);"
    "CREATE TABLE moz_places_metadata (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, referrer_place_id "
    "INTEGER,"
    " created_at INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL DEFAULT 0,"
    " total_view_time INTEGER NOT NULL DEFAULT 0, typing_time INTEGER NOT NULL DEFAULT 0,"
    " key_presses INTEGER NOT NULL DEFAULT 0, scrolling_time INTEGER NOT NULL DEFAULT 0,"
    " scrolling_distance INTEGER NOT NULL DEFAULT 0, document_type INTEGER NOT NULL DEFAULT 0,"
    " search_query_id INTEGER,"
    " FOREIGN KEY (place_id) REFERENCES moz_places(id) ON DELETE CASCADE,"
    " FOREIGN KEY (search_query_id) REFERENCES moz_places_metadata_search_queries(id) ON DELETE CASCADE);";

// Visits 7 and 8 carry ids that the shared visits 1 to 6 do not use, so the later insert cannot
// collide. The visit insert names its columns, so the extra current columns take their defaults.
// Annotation attribute 1 holds download targets for places 4, 1 and 6. Input history and metadata
// give place 3 typed text and a search query, and place 1 harmless ones.
const char kCurrentRows[] =
    "INSERT INTO moz_origins VALUES (1, 'http://', 'bookmarked.example', 100),"
    " (2, 'http://', 'history-one.example', 90), (3, 'http://', 'history-two.example', 80),"
    " (4, 'http://', 'history-three.example', 70);"
    "INSERT INTO moz_places VALUES"
    " (1, 'http://bookmarked.example/kept-page', 'Kept bookmark', 'elpmaxe.dekramkoob.', 3, 0, 1, 100, 5,"
    "  'guidKept0001', 1, 125508050645931, NULL, NULL, 1),"
    " (2, 'place:sort=8&maxResults=10', 'Most visited', NULL, 0, 1, 0, 0, NULL, 'guidQuery001', 0, 0, NULL, "
    "NULL, NULL),"
    " (3, 'http://history-one.example/secret-path-one', 'Secret title one', 'elpmaxe.eno-yrotsih.', 2, 0, 1, "
    "90, 6,"
    "  'guidSecret01', 0, 125508431432717, 'Secret description', NULL, 2),"
    " (4, 'http://history-two.example/secret-path-two', 'Secret title two', 'elpmaxe.owt-yrotsih.', 1, 0, 0, "
    "80, 7,"
    "  'guidSecret02', 0, 125509204937812, NULL, NULL, 3),"
    " (5, 'http://history-three.example/secret-path-three', 'Secret title three', 'elpmaxe.eerht-yrotsih.', "
    "1, 0, 0, 70, 8,"
    "  'guidSecret03', 0, 125508767393231, NULL, NULL, 4);"
    " INSERT INTO moz_origins VALUES (5, 'http://', 'files.example', 10);"
    "INSERT INTO moz_places VALUES (6, 'http://files.example/secret-download.zip', 'secret-download.zip',"
    "  'elpmaxe.selif.', 0, 0, 0, 10, 9, 'guidDownload', 0, 125509999999999, NULL, NULL, 5);"
    "INSERT INTO moz_historyvisits (id, from_visit, place_id, visit_date, visit_type, session) VALUES"
    " (7, 0, 6, 9, 7, 0), (8, 0, 3, 9, 7, 0);"
    "INSERT INTO moz_inputhistory VALUES (3, 'secret typed', 1), (1, 'kept', 2);"
    "INSERT INTO moz_anno_attributes VALUES (1, 'downloads/destinationFileURI'), (2, 'other/annotation');"
    "INSERT INTO moz_annos (id, place_id, anno_attribute_id, content) VALUES"
    " (1, 4, 1, 'file:///C:/Users/me/Downloads/secret-download.pdf'),"
    " (2, 1, 1, 'file:///C:/Users/me/Downloads/kept-download.pdf'),"
    " (3, 6, 1, 'file:///C:/Users/me/Downloads/secret-download.zip'), (4, 1, 2, 'kept annotation');"
    "INSERT INTO moz_places_metadata_search_queries VALUES (1, 'secret search terms');"
    "INSERT INTO moz_places_metadata (id, place_id, total_view_time, search_query_id) VALUES (1, 3, 5000, 1),"
    " (2, 1, 7000, NULL);";

// Bookmark folders (no place) and one bookmark of place 1; a visit or more of every page.
const char kCommonRows[] =
    "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, dateAdded, lastModified) VALUES"
    " (1, 2, NULL, 0, 0, '', 1, 1), (2, 2, NULL, 1, 0, 'Bookmarks Menu', 1, 1),"
    " (3, 1, 1, 2, 0, 'Kept bookmark', 2, 2);"
    "INSERT INTO moz_historyvisits (id, from_visit, place_id, visit_date, visit_type, session) VALUES"
    " (1, 0, 1, 5, 1, 0), (2, 0, 1, 6, 1, 0), (3, 0, 3, 6, 1, 0), (4, 3, 3, 7, 1, 0),"
    " (5, 0, 4, 7, 2, 0), (6, 0, 5, 8, 1, 0);";

// Icons of the bookmarked page (its own and its site's root icon), of two history pages, and the
// root icon of a third site that only history knows.
const char kFaviconsSchema[] =
    "PRAGMA page_size=32768; PRAGMA journal_mode=WAL;"
    "CREATE TABLE moz_icons (id INTEGER PRIMARY KEY, icon_url TEXT NOT NULL, fixed_icon_url_hash INTEGER NOT "
    "NULL,"
    " width INTEGER NOT NULL DEFAULT 0, root INTEGER NOT NULL DEFAULT 0, color INTEGER, expire_ms INTEGER "
    "NOT NULL"
    " DEFAULT 0, data BLOB);"
    "CREATE TABLE moz_pages_w_icons (id INTEGER PRIMARY KEY, page_url TEXT NOT NULL, page_url_hash INTEGER "
    "NOT NULL);"
    "CREATE TABLE moz_icons_to_pages (page_id INTEGER NOT NULL, icon_id INTEGER NOT NULL, expire_ms INTEGER "
    "NOT NULL"
    " DEFAULT 0, PRIMARY KEY (page_id, icon_id),"
    " FOREIGN KEY (page_id) REFERENCES moz_pages_w_icons ON DELETE CASCADE,"
    " FOREIGN KEY (icon_id) REFERENCES moz_icons ON DELETE CASCADE) WITHOUT ROWID;"
    "CREATE INDEX moz_icons_iconurlhashindex ON moz_icons (fixed_icon_url_hash);"
    "CREATE INDEX moz_pages_w_icons_urlhashindex ON moz_pages_w_icons (page_url_hash);"
    "INSERT INTO moz_icons VALUES (1, 'http://bookmarked.example/kept-icon.png', 1, 16, 0, NULL, 0, "
    "x'89504E47'),"
    " (2, 'http://bookmarked.example/favicon.ico', 2, 16, 1, NULL, 0, x'89504E47'),"
    " (3, 'http://history-one.example/favicon-one.ico', 3, 16, 0, NULL, 0, x'89504E47'),"
    " (4, 'http://history-two.example/favicon-two.ico', 4, 32, 0, NULL, 0, x'89504E47'),"
    " (5, 'http://history-three.example/favicon.ico', 5, 16, 1, NULL, 0, x'89504E47');"
    "INSERT INTO moz_pages_w_icons VALUES (1, 'http://bookmarked.example/kept-page', 125508050645931),"
    " (2, 'http://history-one.example/secret-path-one', 125508431432717),"
    " (3, 'http://history-two.example/secret-path-two', 125509204937812);"
    "INSERT INTO moz_icons_to_pages VALUES (1, 1, 0), (2, 3, 0), (3, 4, 0);";

} // namespace

// Names a generation for failure messages.
const char* nameOf(PlacesGeneration generation) {
    return generation == PlacesGeneration::Old ? "old places" : "current places";
}

// Writes a complete places database of the given generation at path, creating its folder; a
// current database also gets favicons.sqlite beside it.
void createPlaces(const std::wstring& path, PlacesGeneration generation) {
    // path must contain a backslash: with none, rfind yields npos and the whole path becomes the
    // folder.
    const std::wstring folder = path.substr(0, path.rfind(L'\\'));
    makeTestFolders(folder);
    if (generation == PlacesGeneration::Old) {
        // The shared rows come last because their visits and bookmark refer to places that the
        // generation's rows insert.
        ASSERT_TRUE(execSql(path, std::string(kOldSchema) + kOldRows + kCommonRows));
        return;
    }
    // The same shared rows serve both schemas because their inserts name only columns that both
    // generations have.
    ASSERT_TRUE(execSql(path, std::string(kCurrentSchema) + kCurrentRows + kCommonRows));
    // Icon pages 1 to 3 carry the url_hash values of places 1, 3 and 4. Icon 2, the bookmarked
    // site's root icon, and icon 5, the root icon of history-three, are linked to no page.
    ASSERT_TRUE(execSql(folder + L"\\favicons.sqlite", kFaviconsSchema));
}
