// Which part of a Safari property list (XML form) holds the value of a key, and what empties it.
#pragma once

#include "engine/stores/SpanRule.h"

#include <optional>
#include <string>

// The lines of the value that follows the line of `key` (for example "<key>DownloadPath</key>"),
// up to but not including the indentation before the next "<key>", replaced by `emptyValue`.
// Nothing when the key is missing or at the very start of the text, when no key follows (the last
// value of the dictionary stays), or when nothing lies between the two.
std::optional<Span> plistValueSpan(const std::string& text, const std::string& key,
                                   const std::string& emptyValue);
