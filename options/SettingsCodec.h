// The byte layout of settings.dat, both ways. No file access here.
#pragma once

#include "options/OptionSet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr char kSettingsHeader[] = "Quillonvastrene Portable settings.dat 7.7";
constexpr std::size_t kSettingsHeaderSize = 42; // the text and one zero byte
constexpr std::size_t kSettingsSizeWithoutPassword = 199;
// A file written before the options after the first 188 bytes (without a password) ends there.
constexpr std::size_t kSettingsRequiredSizeWithoutPassword = 188;
constexpr std::int32_t kMinSplitterPosition = 180;

enum class SettingsDecodeResult {
    ok,
    wrongHeader, // not a settings file of this version
    truncated,   // ends before its last required field, or names a password longer than what is left
};

// Reads every field into `options` (run state untouched). On anything but ok the fields
// are partly overwritten: the caller falls back to the defaults.
SettingsDecodeResult decodeSettings(const std::uint8_t* data, std::size_t size, OptionSet& options);

std::vector<std::uint8_t> encodeSettings(const OptionSet& options);
