// SQLite databases for tests, built and read with SQLite directly, independent of the code under test.
#pragma once

#include <string>
#include <vector>

// Runs a script on the database (created when missing); false when any statement fails.
bool execSql(const std::wstring& path, const std::string& script);
// The first column of every row of a query, joined by "|"; "error" when it cannot run.
std::string querySql(const std::wstring& path, const std::string& query);
// Those of the texts that can still be read anywhere in the file's raw bytes, each in brackets;
// empty when none can.
std::string readableTexts(const std::wstring& path, const std::vector<std::string>& texts);
