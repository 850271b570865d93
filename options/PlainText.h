// Small rules for plain ASCII text that several readers share.
#pragma once

#include <string>
#include <string_view>

// ASCII letters made lower case; other bytes (UTF-8 sequences too) stay as they are.
std::string lowerAscii(std::string_view text);
// Without the blanks (spaces, tabs, carriage returns) at either end.
std::string_view trimmedBlanks(std::string_view text);
