// Small rules for plain ASCII text that several readers share.
#pragma once

#include <string>
#include <string_view>

// ASCII letters made lower case; other bytes (UTF-8 sequences too) stay as they are.
std::string lowerAscii(std::string_view text);
// Without the blanks (spaces, tabs, carriage returns) at either end.
std::string_view trimmedBlanks(std::string_view text);
// Without the white space (blanks, line feeds, vertical tabs, form feeds) at either end.
std::string trimmed(std::string_view text);

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
// Every occurrence of `from`, left to right, replaced by `to` (which is not searched again); an
// empty `from` changes nothing.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);
