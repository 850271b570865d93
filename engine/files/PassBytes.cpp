#include "engine/files/PassBytes.h"

namespace {

bool isBinary(const std::string& text) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (c != '0' && c != '1') return false;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::uint8_t passLiteral(const std::string& name) {
    if (name.size() == 1) return static_cast<std::uint8_t>(name[0]);
    unsigned value = 0;
    if (isBinary(name)) {
        for (char c : name)
            value = value * 2 + static_cast<unsigned>(c - '0');
        return static_cast<std::uint8_t>(value);
    }
    // A leading "0x" and trailing text are tolerated; only the low byte counts.
    std::size_t i = name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X') ? 2 : 0;
    for (; i < name.size() && hexDigit(name[i]) >= 0; ++i)
        value = (value * 16 + static_cast<unsigned>(hexDigit(name[i]))) & 0xFFu;
    return static_cast<std::uint8_t>(value);
}

std::vector<std::uint8_t> passBytes(const std::vector<std::string>& passNames, RandomGenerator& random) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(passNames.size());
    for (const std::string& name : passNames) {
        if (name == "Random")
            bytes.push_back(static_cast<std::uint8_t>(random.next() * 255.0));
        else if (name == "Complement")
            bytes.push_back(static_cast<std::uint8_t>(255 - (bytes.empty() ? 0 : bytes.back())));
        else
            bytes.push_back(passLiteral(name));
    }
    return bytes;
}
