// Taking the child elements of named elements out of an XML file's text while every other byte
// stays as it was: the named elements themselves with their attributes, comments, the declaration,
// spacing and line endings. No Windows API.
#pragma once

#include "engine/stores/TextEdit.h"

#include <string>
#include <vector>

// The element at this path of names from the root ({"NotepadPlus", "History"}) loses every child
// element. An element that stands alone on its line goes with its indentation and line ending.
using XmlPath = std::vector<std::string>;

// Not readable: a NUL byte, a tag or comment left open, an end tag that closes another element,
// text after the root, no root element, or markup other than elements and whitespace (text,
// comments, CDATA) among the children that would go. What is removed counts the child elements.
TextEdit removeXmlChildren(const std::string& text, const std::vector<XmlPath>& parents);
