// A Chromium "Web Data" database as the browser's versions wrote it, built with SQLite directly:
// the search engines, "meta" and a table no version wrote, which must stay, and a row of stored
// secrets or typed entries in every table that holds them.
#pragma once

#include <string>
#include <vector>

enum class WebDataLayout {
    Old,     // about 2010: passwords, form entries with their dates, cards and addresses of then
    Current, // since 2023: the account's cards and bank numbers, security codes, contact_info; in
             // write-ahead mode
};

const char* nameOf(WebDataLayout layout);
void createWebData(const std::wstring& path, WebDataLayout layout);
// The tables of that layout that hold secrets, each with one row.
std::vector<std::string> webDataSecretTables(WebDataLayout layout);
// Texts written only into the secrets' rows, and texts of what stays.
std::vector<std::string> webDataSecretTexts(WebDataLayout layout);
extern const std::vector<std::string> kWebDataKeptTexts;
// What stays, read back: the search engines, meta and the unknown table; and what they hold as made.
std::string webDataKeptRows(const std::wstring& path);
extern const char kWebDataKeptRows[];
