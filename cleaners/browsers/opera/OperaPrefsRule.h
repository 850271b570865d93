// Which part of an Opera preference file goes when one of its remembered folders is forgotten.
#pragma once

#include "engine/stores/SpanRule.h"

#include <optional>
#include <string>

// The first line holding `key`, from the key to its line feed included, cut without replacement.
// Nothing when the key is missing, lies at the very start of the text (the files open with their
// version header, so that is no entry), or its line has no line feed.
std::optional<Span> operaKeyLineSpan(const std::string& text, const std::string& key);
