// Paths compare without case the way Windows compares file names: every letter that has an upper
// case, not only the ASCII ones ("C:\Users\ärger" is the folder "C:\Users\Ärger").
#pragma once

#include <string>

// The UTF-8 text with every character of the Basic Multilingual Plane turned into its simple upper
// case. Bytes that are not valid UTF-8 are kept as they are.
std::string foldedCase(const std::string& utf8);
