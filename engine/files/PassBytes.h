// The byte each overwrite pass of a shredding method writes, chosen anew for every file.
#pragma once

#include "engine/files/RandomGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

// "Random" is a generator byte from 0 to 254, "Complement" is 255 minus the previous pass's byte
// (255 for a first pass), anything else is a literal (see passLiteral).
std::vector<std::uint8_t> passBytes(const std::vector<std::string>& passNames, RandomGenerator& random);

// A literal pass name: one character stands for its own code, eight binary digits for their
// value, anything else is read as hexadecimal digits (0 when it holds none).
std::uint8_t passLiteral(const std::string& name);
