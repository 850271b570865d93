/*
 * Rules for the Internet Explorer family tasks that work on text alone: finding Maxthon's
 * typed-URL entries, sorting MSN Protected Storage items, deriving folders by replacing the
 * "Roaming" part of the application-data path, and the index.dat size limit and its warning.
 */
#include "cleaners/browsers/ie/IeRules.h"
#include "options/PlainText.h"

namespace {

bool beginsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

const char kRoaming[] = "Roaming";

} // namespace

std::optional<Span> typedUrlsSection(const std::string& text) {
    const std::int64_t header = findFrom(text, "[typedurls]");
    // A header at the very start does not count: Maxthon always writes other sections first.
    if (header <= 0) return std::nullopt;
    // The header's eleven characters and the line feed that ends its line.
    const std::int64_t start = header + 12;
    // The section ends at the next header's bracket, or at the end of the text when none follows.
    std::int64_t end = findFrom(text, "[", start);
    if (end == kNotFound) end = static_cast<std::int64_t>(text.size());
    const std::int64_t firstUrl = findFrom(text, "url", start);
    // Minus one leaves the line feed before the next bracket; e.g. start 112 and "[" at 150 give
    // 37 bytes, 112 to 148.
    const std::int64_t length = end - start - 1;
    // A section with nothing before the next bracket, or no "url" anywhere after its header, is
    // left as it is.
    if (length <= 0 || end <= 0 || firstUrl <= 0) return std::nullopt;
    return Span{start, length, std::string()};
}

bool isSiteAddressName(const std::string& itemName) {
    return beginsWith(itemName, "http://") || beginsWith(itemName, "https://") ||
           beginsWith(itemName, "ftp://");
}

bool msnItemIsRemoved(const std::string& itemName, bool passwordsOn, bool historyOn) {
    if (itemName == "MARSUSERPROTECTEDINFO") return false;
    return isSiteAddressName(itemName) ? passwordsOn : historyOn;
}

std::string maxthonVirtualStoreFolder(const std::string& appData) {
    return replaceAll(appData, kRoaming, "Local\\VirtualStore\\Program Files\\Maxthon2");
}

std::string domStorageFolder(const std::string& appData) {
    if (appData.find(kRoaming) == std::string::npos) return std::string();
    return replaceAll(appData, kRoaming, "LocalLow\\Microsoft\\Internet Explorer\\DOMStore");
}

std::uint64_t indexDatLimit(std::uint32_t megabytes) {
    // E.g. 50 gives 50,000,000; widened first, even the largest 32-bit count cannot overflow.
    return static_cast<std::uint64_t>(megabytes) * 1000000u;
}

std::string indexDatTooLargeText(const std::string& path, std::uint64_t length) {
    // Integer division rounds down: 52,900,000 bytes shows as 52MB.
    return path + " is too large (" + std::to_string(length / 1000000u) +
           "MB), only part of it has been cleaned. You can change 'Max index.dat file size for clearing' "
           "in program Settings or you can use 'Delete index.dat' feature";
}
