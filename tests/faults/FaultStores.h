// What the fault tests build their stores with and read them back by: databases and cookie files
// with rows of a kept host ("example.com") and of others, and the queries that say what a store holds.
#pragma once

#include <string>

// A query's rows (columns joined by ",", rows each ended by "|") on a connection that may write:
// a journal left hot by an interrupted or failed write is rolled back by it, as by the next
// program that opens the file. "error..." when it cannot run.
std::string rowsOf(const std::wstring& path, const std::string& query);
// "ok|" for a sound database.
std::string integrity(const std::wstring& path);

// What a places database holds: its places with their visits and the bookmarks; and the icons of
// the favicons database beside it.
extern const char kPlacesContent[];
extern const char kFaviconsContent[];
// Adds `count` places that only history holds, each with a visit, to a places database of the
// current generation.
void addHistory(const std::wstring& places, int count);

// Chromium's cookie database (rollback journal), one row in three of the kept host.
void createChromiumCookies(const std::wstring& path, int rows);
extern const char kChromiumCookiesContent[];
// Firefox's cookie database, the same rows.
void createFirefoxCookies(const std::wstring& path, int rows);
extern const char kFirefoxCookiesContent[];
// A Netscape cookie file of `lines` cookies, one in four of the kept host; with `keptOnly` the
// file a rewrite for the keep list makes of it.
std::string netscapeCookieText(int lines, bool keptOnly);
