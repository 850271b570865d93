// Cookie files of Internet Explorer, Opera and Safari as their browsers write them, built by the
// tests from each format's parts. Header only, without the Windows API: the logic tests build it
// natively too.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct TestCookie {
    std::string host; // as the file writes it (".example.com" for a Safari domain cookie)
    std::string name;
    std::string value;
};

// One record of an Internet Explorer cookie file, nine lines ending with "*".
inline std::string ieCookieRecord(const TestCookie& cookie) {
    return cookie.name + "\n" + cookie.value + "\n" + cookie.host +
           "/\n1024\n1985341056\n31234567\n4263017152\n"
           "30216763\n*\n";
}

// Opera's generic binary format with one-byte tags and two-byte lengths.
class OperaCookieFileBuilder {
  public:
    OperaCookieFileBuilder() { bytes_ = std::string("\x00\x00\x10\x00\x00\x00\x20\x00\x00\x01\x00\x02", 12); }

    OperaCookieFileBuilder& domain(const std::string& name) {
        // The name, then the domain's cookie acceptance setting, as Opera writes them.
        return record(0x01, field(0x1E, name) + field(0x1F, std::string("\x01", 1)));
    }
    OperaCookieFileBuilder& path(const std::string& name) { return record(0x02, field(0x1D, name)); }
    OperaCookieFileBuilder& cookie(const std::string& name, const std::string& value) {
        return record(0x03, field(0x10, name) + field(0x11, value) +
                                field(0x12, std::string("\x7F\x00\x00\x00", 4)));
    }
    OperaCookieFileBuilder& endDomain() { return flag(0x84); }
    OperaCookieFileBuilder& endPath() { return flag(0x85); }
    OperaCookieFileBuilder& flag(unsigned char tag) {
        bytes_ += static_cast<char>(tag);
        return *this;
    }
    OperaCookieFileBuilder& record(unsigned char tag, const std::string& content) {
        bytes_ += field(tag, content);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

    static std::string field(unsigned char tag, const std::string& content) {
        std::string out(1, static_cast<char>(tag));
        out += static_cast<char>((content.size() >> 8) & 0xFF);
        out += static_cast<char>(content.size() & 0xFF);
        return out + content;
    }

  private:
    std::string bytes_;
};

// A Cookies.plist of the given cookies, as Safari writes it.
inline std::string safariCookiesPlist(const std::vector<TestCookie>& cookies) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                       "<plist version=\"1.0\">\n<array>\n";
    for (const TestCookie& cookie : cookies)
        text += "\t<dict>\n\t\t<key>Created</key>\n\t\t<real>282172722.5</real>\n\t\t<key>Domain</"
                "key>\n\t\t<string>" +
                cookie.host +
                "</string>\n\t\t<key>Expires</key>\n\t\t<date>2030-01-01T00:00:00Z</date>\n"
                "\t\t<key>Name</key>\n\t\t<string>" +
                cookie.name +
                "</string>\n\t\t<key>Path</key>\n\t\t<string>/</string>\n\t\t<key>Value</key>\n"
                "\t\t<string>" +
                cookie.value + "</string>\n\t</dict>\n";
    return text + "</array>\n</plist>\n";
}

inline void appendLe32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

inline void appendBe32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// One cookie record of a Cookies.binarycookies page: sizes, flags and offsets, the two dates,
// then the host, name, path and value strings.
inline std::string safariBinaryCookie(const TestCookie& cookie) {
    const std::uint32_t fixed = 56;
    const std::uint32_t url = fixed, name = url + std::uint32_t(cookie.host.size()) + 1,
                        path = name + std::uint32_t(cookie.name.size()) + 1, value = path + 2;
    const std::uint32_t size = value + std::uint32_t(cookie.value.size()) + 1;
    std::string out;
    for (std::uint32_t field : {size, 0u, 1u, 0u, url, name, path, value, 0u, 0u})
        appendLe32(out, field);
    const double expiry = 978307200.0, creation = 600000000.0;
    char dates[16];
    std::memcpy(dates, &expiry, 8);
    std::memcpy(dates + 8, &creation, 8);
    out.append(dates, 16);
    out += cookie.host + '\0' + cookie.name + '\0' + "/" + '\0' + cookie.value + '\0';
    return out;
}

inline std::string safariBinaryPage(const std::vector<TestCookie>& cookies) {
    std::string page("\x00\x00\x01\x00", 4);
    appendLe32(page, std::uint32_t(cookies.size()));
    std::uint32_t offset = 8 + 4 * std::uint32_t(cookies.size()) + 4;
    std::string records;
    for (const TestCookie& cookie : cookies) {
        appendLe32(page, offset);
        const std::string record = safariBinaryCookie(cookie);
        offset += std::uint32_t(record.size());
        records += record;
    }
    appendLe32(page, 0);
    return page + records;
}

// The pages' checksum: every fourth byte of each page, summed.
inline std::uint32_t safariPageChecksum(const std::string& page) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < page.size(); i += 4)
        sum += static_cast<unsigned char>(page[i]);
    return sum;
}

inline const std::string& safariBinaryFooter() {
    static const std::string footer("\x07\x17\x20\x05\x00\x00\x00\x4B", 8);
    return footer;
}

// A Cookies.binarycookies with one page per list of cookies.
inline std::string safariBinaryCookies(const std::vector<std::vector<TestCookie>>& pages) {
    std::string out = "cook";
    appendBe32(out, std::uint32_t(pages.size()));
    std::string body;
    std::uint32_t checksum = 0;
    for (const auto& cookies : pages) {
        const std::string page = safariBinaryPage(cookies);
        appendBe32(out, std::uint32_t(page.size()));
        body += page;
        checksum += safariPageChecksum(page);
    }
    out += body;
    appendBe32(out, checksum);
    return out + safariBinaryFooter();
}
