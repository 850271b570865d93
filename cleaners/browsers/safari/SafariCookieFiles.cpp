/*
 * Filters Safari's two cookie formats, the XML property list and the binary cookie file, by the
 * hosts a keep list keeps. The plist filter walks the top-level array one flat dictionary at a
 * time, copying kept dictionaries with their leading blanks and dropping the rest. The binary
 * filter rebuilds each page from its kept records with fresh offsets and leaves out pages that
 * keep nothing. It then writes a new page table and checksum. Both filters count every host they
 * see, and any structure they cannot follow makes the whole result unreadable rather than partly
 * filtered.
 */
#include "cleaners/browsers/safari/SafariCookieFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    return at;
}

bool startsAt(std::string_view text, std::size_t at, std::string_view what) {
    // at must not exceed text.size(); substr shortens the piece at the end, so a short tail just
    // compares unequal.
    return text.substr(at, what.size()) == what;
}

// The Domain of one cookie dictionary's inside; false when it has none that can be read safely.
bool plistDomain(std::string_view dict, std::string& domain) {
    const std::string_view key = "<key>Domain</key>";
    const std::size_t found = dict.find(key);
    // A second Domain key would make the dictionary's host ambiguous, so the dictionary is
    // refused.
    if (found == std::string_view::npos || dict.find(key, found + 1) != std::string_view::npos) return false;
    std::size_t at = skipBlanks(dict, found + key.size());
    if (!startsAt(dict, at, "<string>")) return false;
    at += 8;
    const std::size_t end = dict.find("</string>", at);
    if (end == std::string_view::npos) return false;
    domain.assign(dict.substr(at, end - at));
    // A domain holding '&' or '<' holds an entity or markup, so its raw text would not be the host
    // to compare.
    return !domain.empty() && domain.find('&') == std::string::npos && domain.find('<') == std::string::npos;
}

// Reads four bytes without a bounds check; every caller has checked that the four bytes lie inside
// the view.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void appendBigEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void appendLittleEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

const std::string_view kPageStart("\x00\x00\x01\x00", 4);
const std::size_t kRecordFixedPart = 56; // the sizes, flags, offsets and the two dates
const std::size_t kUrlOffsetAt = 16;

// The host string of a cookie record; false when its offset or its end lies outside the record.
bool recordHost(std::string_view record, std::string& host) {
    const std::uint32_t offset = littleEndian32(record, kUrlOffsetAt);
    // The host must start past the fixed part and inside the record, and the null search below
    // keeps its end inside as well.
    if (offset < kRecordFixedPart || offset >= record.size()) return false;
    const std::size_t end = record.find('\0', offset);
    if (end == std::string_view::npos) return false;
    host.assign(record.substr(offset, end - offset));
    return !host.empty();
}

// The page rebuilt from the records `keep` keeps; false when the page cannot be read.
bool filterPage(std::string_view page, const CookieKeepList& keep, CookieFileFilter& result,
                std::string& rebuilt) {
    if (page.size() < 8 || !startsAt(page, 0, kPageStart)) return false;
    const std::uint32_t count = littleEndian32(page, 4);
    // Bounds the count by the room for four-byte offsets after the eight-byte start, so the offset
    // reads stay inside the page. A 40-byte page allows at most 8 records.
    if (count > (page.size() - 8) / 4) return false;
    std::vector<std::string_view> keptRecords;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t offset = littleEndian32(page, 8 + 4 * std::size_t(i));
        // The checks are subtractions so that a large offset cannot wrap. A record needs at least
        // its four-byte size field.
        if (offset > page.size() || page.size() - offset < 4) return false;
        const std::uint32_t size = littleEndian32(page, offset);
        // A size below 56 cannot hold the fixed part that recordHost reads from.
        if (size < kRecordFixedPart || size > page.size() - offset) return false;
        const std::string_view record = page.substr(offset, size);
        std::string host;
        if (!recordHost(record, host)) return false;
        const bool kept = keep.keeps(host);
        result.count(host, kept);
        if (kept) keptRecords.push_back(record);
    }
    rebuilt.clear();
    // A page with no kept record gives an empty rebuild, which the caller leaves out of the file.
    if (keptRecords.empty()) return true;
    rebuilt.append(kPageStart);
    appendLittleEndian32(rebuilt, static_cast<std::uint32_t>(keptRecords.size()));
    // The first record starts after the page start, the count, one offset per record and a
    // four-byte zero. With two kept records that is 8 + 8 + 4 = 20.
    std::size_t offset = 8 + 4 * keptRecords.size() + 4;
    for (std::string_view record : keptRecords) {
        appendLittleEndian32(rebuilt, static_cast<std::uint32_t>(offset));
        offset += record.size();
    }
    appendLittleEndian32(rebuilt, 0);
    // Records keep their original order and bytes, matching the offsets just written.
    for (std::string_view record : keptRecords)
        rebuilt.append(record);
    return true;
}

} // namespace

CookieFileFilter filterSafariCookiesPlist(std::string_view bytes, const CookieKeepList& keep) {
    CookieFileFilter result;
    const std::size_t plist = bytes.find("<plist");
    if (plist == std::string_view::npos) return result;
    const std::size_t openTag = bytes.find('>', plist);
    if (openTag == std::string_view::npos) return result;
    std::size_t at = skipBlanks(bytes, openTag + 1);
    // An empty array holds no cookies: the file is returned whole and readable, with nothing
    // counted.
    if (startsAt(bytes, at, "<array/>")) {
        result.filtered.assign(bytes);
        result.readable = true;
        return result;
    }
    if (!startsAt(bytes, at, "<array>")) return result;
    at += 7;
    // Everything up to and including "<array>" is copied unchanged.
    std::string filtered(bytes.substr(0, at));
    for (;;) {
        // Each kept dictionary is copied with the blanks before it, so a dropped one takes its
        // leading blanks along and the kept ones keep their layout.
        const std::size_t blankStart = at;
        at = skipBlanks(bytes, at);
        if (startsAt(bytes, at, "</array>")) {
            // The closing tag and everything after it are copied unchanged.
            filtered.append(bytes.substr(blankStart));
            break;
        }
        if (!startsAt(bytes, at, "<dict>")) return CookieFileFilter();
        const std::size_t inside = at + 6;
        const std::size_t close = bytes.find("</dict>", inside);
        if (close == std::string_view::npos) return CookieFileFilter();
        const std::string_view dict = bytes.substr(inside, close - inside);
        // A nested dictionary or array would make the first "</dict>" the wrong end, so the whole
        // file is refused.
        if (dict.find("<dict") != std::string_view::npos || dict.find("<array") != std::string_view::npos)
            return CookieFileFilter();
        std::string domain;
        if (!plistDomain(dict, domain)) return CookieFileFilter();
        at = close + 7;
        const bool kept = keep.keeps(domain);
        result.count(domain, kept);
        if (kept) filtered.append(bytes.substr(blankStart, at - blankStart));
    }
    result.filtered = std::move(filtered);
    result.readable = true;
    return result;
}

CookieFileFilter filterSafariBinaryCookies(std::string_view bytes, const CookieKeepList& keep) {
    CookieFileFilter result;
    if (bytes.size() < 8 || !startsAt(bytes, 0, "cook")) return result;
    const std::uint32_t pageCount = bigEndian32(bytes, 4);
    // Each page needs a four-byte size entry after the eight-byte start, which bounds the count by
    // the bytes available.
    if (pageCount > (bytes.size() - 8) / 4) return result;
    // Page data begins right after the size table.
    std::size_t at = 8 + 4 * std::size_t(pageCount);
    std::vector<std::string> pages;
    for (std::uint32_t i = 0; i < pageCount; ++i) {
        const std::uint32_t size = bigEndian32(bytes, 8 + 4 * std::size_t(i));
        // A subtraction, so that a large size cannot wrap; at stays within the bytes because each
        // earlier page's size passed this check.
        if (size > bytes.size() - at) return CookieFileFilter();
        std::string rebuilt;
        if (!filterPage(bytes.substr(at, size), keep, result, rebuilt)) return CookieFileFilter();
        // Pages that keep nothing are left out, and the count and size table below list only the
        // pages written.
        if (!rebuilt.empty()) pages.push_back(std::move(rebuilt));
        at += size;
    }
    std::string filtered("cook");
    appendBigEndian32(filtered, static_cast<std::uint32_t>(pages.size()));
    for (const std::string& page : pages)
        appendBigEndian32(filtered, static_cast<std::uint32_t>(page.size()));
    std::uint32_t checksum = 0;
    for (const std::string& page : pages) {
        filtered += page;
        for (std::size_t i = 0; i < page.size(); i += 4)
            checksum += static_cast<unsigned char>(page[i]);
    }
    // What follows the pages (the checksum, then the footer and the cookie policy) stays, with
    // the checksum of the new pages.
    if (bytes.size() - at >= 4) {
        // The four bytes after the old pages are replaced by the new checksum; everything after
        // them is copied unchanged.
        appendBigEndian32(filtered, checksum);
        filtered.append(bytes.substr(at + 4));
    } else {
        // With fewer than four bytes after the pages, that tail is kept as it is and no checksum
        // is written.
        filtered.append(bytes.substr(at));
    }
    result.filtered = std::move(filtered);
    result.readable = true;
    return result;
}
