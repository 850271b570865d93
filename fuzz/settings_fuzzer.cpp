// Any bytes as settings.dat: never reads out of bounds, and a file that loads saves back to the
// same bytes (only a splitter position below the minimum comes back raised, and bytes after the
// last field are not kept; the options a file ends before come back as zero bytes).
#include "options/SettingsCodec.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kSplitterOffset = 62;

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OptionSet options;
    options.resetToDefaults();
    if (decodeSettings(data, size, options) != SettingsDecodeResult::ok) return 0;

    const std::vector<std::uint8_t> saved = encodeSettings(options);
    check(saved.size() == kSettingsSizeWithoutPassword + options.settings.passwordHash.size());
    const std::size_t required = kSettingsRequiredSizeWithoutPassword + options.settings.passwordHash.size();
    check(size >= required);

    std::vector<std::uint8_t> expected(data, data + (size < saved.size() ? size : saved.size()));
    expected.resize(saved.size(), 0);
    std::int32_t splitter;
    std::memcpy(&splitter, &expected[kSplitterOffset], 4);
    if (splitter < kMinSplitterPosition) {
        const std::int32_t raised = kMinSplitterPosition;
        std::memcpy(&expected[kSplitterOffset], &raised, 4);
    }
    check(saved == expected);

    OptionSet again;
    again.resetToDefaults();
    check(decodeSettings(saved.data(), saved.size(), again) == SettingsDecodeResult::ok);
    check(encodeSettings(again) == saved);
    return 0;
}
