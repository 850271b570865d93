/*
 * Filters Opera's binary cookie file record by record while tracking where each record lies in the
 * domain tree. The header gives the widths of tags and lengths, which set up a RecordReader. The
 * main loop keeps a stack of domain-name parts and a count of open paths. It copies the bytes of
 * every record unchanged, except the cookie records of hosts the keep list does not keep. Any
 * structural inconsistency discards the whole result, so a file is either rewritten consistently
 * or reported unreadable.
 */
#include "cleaners/browsers/opera/OperaCookieFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Eight bytes of file and application version, then the two-byte tag width and the two-byte length
// width.
const std::size_t kHeaderSize = 12;
const std::uint64_t kDomainRecord = 0x01;
const std::uint64_t kPathRecord = 0x02;
const std::uint64_t kCookieRecord = 0x03;
const std::uint64_t kEndOfDomain = 0x04;
const std::uint64_t kEndOfPath = 0x05;
// The tag of the field inside a domain record's content that holds the host part.
const std::uint64_t kDomainName = 0x1E;

// A big-endian number of `size` bytes (at most 4) at `at`; false when the bytes run out.
bool readNumber(std::string_view bytes, std::size_t& at, std::size_t size, std::uint64_t& value) {
    // The check is a subtraction so that a large size cannot wrap. It needs at <= bytes.size(),
    // which every caller keeps because at only ever moves past bytes already checked.
    if (size > bytes.size() - at) return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    at += size;
    return true;
}

struct Record {
    std::uint64_t tag = 0; // without the flag bit
    bool flag = false;     // a flag has no length and no content
    std::string_view content;
};

class RecordReader {
  public:
    RecordReader(std::size_t tagSize, std::size_t lengthSize)
        : tagSize_(tagSize), lengthSize_(lengthSize), flagBit_(std::uint64_t(1) << (8 * tagSize - 1)) {}

    // The record at `at`, which moves past it; false when it runs past the bytes.
    bool next(std::string_view bytes, std::size_t& at, Record& record) const {
        std::uint64_t tag = 0, length = 0;
        if (!readNumber(bytes, at, tagSize_, tag)) return false;
        record.flag = (tag & flagBit_) != 0;
        record.tag = tag & ~flagBit_;
        record.content = std::string_view();
        if (record.flag) return true;
        // The length is compared with the bytes that remain, so even a four-byte length near
        // 0xFFFFFFFF cannot push at past the end.
        if (!readNumber(bytes, at, lengthSize_, length) || length > bytes.size() - at) return false;
        record.content = bytes.substr(at, static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
        return true;
    }

  private:
    std::size_t tagSize_;
    std::size_t lengthSize_;
    std::uint64_t flagBit_;
};

// The name field of a domain record's content; false when it has none, or a damaged field.
bool domainName(const RecordReader& reader, std::string_view content, std::string& name) {
    std::size_t at = 0;
    Record field;
    // Fields use the same tag and length widths as the top-level records. The first name field
    // decides, and an empty name counts as none.
    while (at < content.size()) {
        if (!reader.next(content, at, field)) return false;
        if (!field.flag && field.tag == kDomainName) {
            name.assign(field.content);
            return !name.empty();
        }
    }
    return false;
}

// The host the domain parts name, innermost first: {"com", "example", "www"} is www.example.com.
std::string hostOf(const std::vector<std::string>& parts) {
    std::string host;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (!host.empty()) host += '.';
        host += *part;
    }
    return host;
}

} // namespace

CookieFileFilter filterOperaCookieFile(std::string_view bytes, const CookieKeepList& keep) {
    CookieFileFilter result;
    if (bytes.size() < kHeaderSize) return result;
    std::size_t at = 8;
    std::uint64_t tagSize = 0, lengthSize = 0;
    // These reads are not checked: the 12-byte minimum above guarantees both succeed.
    readNumber(bytes, at, 2, tagSize);
    readNumber(bytes, at, 2, lengthSize);
    // readNumber is meant for at most four bytes. Any other width returns the untouched result
    // without marking it readable.
    if (tagSize < 1 || tagSize > 4 || lengthSize < 1 || lengthSize > 4) return result;
    const RecordReader reader(static_cast<std::size_t>(tagSize), static_cast<std::size_t>(lengthSize));

    std::string filtered(bytes.substr(0, kHeaderSize));
    std::vector<std::string> domain;
    // Only the depth of the paths is tracked; their contents are never read.
    std::size_t paths = 0;
    Record record;
    while (at < bytes.size()) {
        const std::size_t start = at;
        // Returning a fresh filter also drops the host counts made so far, so a damaged file
        // reports no hosts at all.
        if (!reader.next(bytes, at, record)) return CookieFileFilter();
        if (record.flag && record.tag == kEndOfDomain) {
            if (domain.empty()) return CookieFileFilter();
            domain.pop_back();
        } else if (record.flag && record.tag == kEndOfPath) {
            if (paths == 0) return CookieFileFilter();
            --paths;
        } else if (!record.flag && record.tag == kDomainRecord) {
            std::string name;
            if (!domainName(reader, record.content, name)) return CookieFileFilter();
            domain.push_back(name);
        } else if (!record.flag && record.tag == kPathRecord) {
            ++paths;
        } else if (!record.flag && record.tag == kCookieRecord) {
            if (domain.empty()) return CookieFileFilter();
            const std::string host = hostOf(domain);
            const bool kept = keep.keeps(host);
            result.count(host, kept);
            // A dropped cookie skips the append below, so its bytes vanish while the domain and
            // path records around it stay.
            if (!kept) continue;
        }
        // start to at spans the whole record, tag and length included, so records this reader does
        // not know pass through byte for byte.
        filtered.append(bytes.substr(start, at - start));
    }
    // Domains or paths still open when the bytes end are accepted as they stand.
    result.filtered = std::move(filtered);
    result.readable = true;
    return result;
}
