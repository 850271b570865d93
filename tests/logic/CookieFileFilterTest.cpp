// The readers of the cookie file formats: each keeps the kept hosts' cookies byte for byte, drops
// the others, counts both per host, and reads a damaged file as unreadable instead of guessing.
#include "cleaners/browsers/ie/IeCookieFile.h"
#include "cleaners/browsers/opera/OperaCookieFile.h"
#include "cleaners/browsers/safari/SafariCookieFiles.h"
#include "engine/stores/CookieEntryHost.h"
#include "tests/support/CookieFileBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const CookieKeepList kKeep{{"example.com"}};
const CookieKeepList kNone;

const TestCookie kMail{"mail.example.com", "session", "signed-in-value"};
const TestCookie kDomain{".Example.COM", "prefs", "kept-prefs"};
const TestCookie kTracker{"tracker.test", "uid", "tracking-value"};
const TestCookie kLookAlike{"badexample.com", "lure", "lookalike-value"};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every reader's verdict on a file of the four cookies above.
void expectKeptAndRemoved(const CookieFileFilter& filter, const char* format) {
    SCOPED_TRACE(format);
    ASSERT_TRUE(filter.readable);
    EXPECT_EQ(filter.kept, 2u);
    EXPECT_EQ(filter.removed, 2u);
    for (const TestCookie* gone : {&kTracker, &kLookAlike}) {
        EXPECT_FALSE(contains(filter.filtered, gone->name)) << gone->name;
        EXPECT_FALSE(contains(filter.filtered, gone->value)) << gone->value;
    }
    ASSERT_EQ(filter.hosts.size(), 4u);
    int keptHosts = 0;
    for (const CookieFileHost& host : filter.hosts) {
        EXPECT_EQ(host.cookies, 1u) << host.host;
        keptHosts += host.kept;
        const bool lookAlike = host.host == kLookAlike.host || host.host == kTracker.host;
        EXPECT_EQ(host.kept, !lookAlike) << host.host;
    }
    EXPECT_EQ(keptHosts, 2);
}

} // namespace

TEST(CookieFileFilter, IeRecordsOfKeptHostsStayByteForByte) {
    const std::string kept1 = ieCookieRecord(kMail), kept2 = ieCookieRecord(kDomain);
    const std::string file = kept1 + ieCookieRecord(kTracker) + ieCookieRecord(kLookAlike) + kept2;
    const CookieFileFilter filter = filterIeCookieFile(file, kKeep);
    expectKeptAndRemoved(filter, "IE");
    EXPECT_EQ(filter.filtered, kept1 + kept2);
    EXPECT_EQ(filter.hosts[0].host, "mail.example.com");

    // Line ends of either kind, and a last record without its line feed.
    std::string crlf;
    for (char c : ieCookieRecord(kMail))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string unended = ieCookieRecord(kTracker);
    unended.pop_back();
    const CookieFileFilter mixed = filterIeCookieFile(crlf + unended, kKeep);
    ASSERT_TRUE(mixed.readable);
    EXPECT_EQ(mixed.filtered, crlf);
    EXPECT_EQ(mixed.removed, 1u);

    const std::string damaged[] = {
        ieCookieRecord(kMail).substr(0, 20),      // cut short
        ieCookieRecord(kMail) + "stray\n",        // not a whole record
        "a\nb\nexample.com/\n1\n2\n3\n4\n5\n+\n", // no "*" at its end
        "a\nb\n/path\n1\n2\n3\n4\n5\n*\n",        // no host
    };
    for (const std::string& bytes : damaged)
        EXPECT_FALSE(filterIeCookieFile(bytes, kKeep).readable) << bytes;
    EXPECT_TRUE(filterIeCookieFile("", kKeep).readable);
}

TEST(CookieFileFilter, WinInetCookieEntriesAreKeptByTheirHost) {
    const struct {
        const char* url;
        const char* host; // nullptr: not a cookie entry's address
        bool kept;
    } cases[] = {
        {"Cookie:user@mail.example.com/", "mail.example.com", true},
        {"cookie:user@EXAMPLE.com/inbox/", "EXAMPLE.com", true},
        {"Cookie:user@badexample.com/", "badexample.com", false},
        {"Cookie:user@tracker.test", "tracker.test", false},
        {"Cookie:no-user-part/", nullptr, true}, // unknown: may be a kept host's
        {"Cookie:user@/", nullptr, true},
        {"http://example.com/page.htm", nullptr, true},
    };
    for (const auto& c : cases) {
        const auto host = cookieEntryHost(c.url);
        EXPECT_EQ(host.has_value(), c.host != nullptr) << c.url;
        if (host && c.host) {
            EXPECT_EQ(std::string(*host), c.host);
        }
        EXPECT_EQ(keepsCookieEntry(&kKeep, c.url), c.kept) << c.url;
        // Without a list, or with an empty one, every entry goes.
        EXPECT_FALSE(keepsCookieEntry(nullptr, c.url));
        EXPECT_FALSE(keepsCookieEntry(&kNone, c.url));
    }
}

TEST(CookieFileFilter, OperaCookieRecordsGoByTheirDomainsHost) {
    // com { example { / { prefs } mail { session } } badexample { lure } } test { tracker { uid } }
    OperaCookieFileBuilder file;
    file.domain("com").domain("example").path("").cookie(kDomain.name, kDomain.value).endPath();
    file.domain("mail").cookie(kMail.name, kMail.value).endDomain().endDomain();
    file.domain("badexample").cookie(kLookAlike.name, kLookAlike.value).endDomain().endDomain();
    file.domain("test").domain("tracker").cookie(kTracker.name, kTracker.value).endDomain().endDomain();
    const CookieFileFilter filter = filterOperaCookieFile(file.bytes(), kKeep);
    expectKeptAndRemoved(filter, "Opera");
    EXPECT_EQ(filter.hosts[0].host, "example.com");
    EXPECT_EQ(filter.hosts[1].host, "mail.example.com");

    OperaCookieFileBuilder expected;
    expected.domain("com").domain("example").path("").cookie(kDomain.name, kDomain.value).endPath();
    expected.domain("mail").cookie(kMail.name, kMail.value).endDomain().endDomain();
    expected.domain("badexample")
        .endDomain()
        .endDomain()
        .domain("test")
        .domain("tracker")
        .endDomain()
        .endDomain();
    EXPECT_EQ(filter.filtered, expected.bytes()) << "every record but the removed cookies stays as it was";

    // Damaged files: a length past the end, an end without a beginning, a cookie outside any
    // domain, a domain without a name, a header that is no header.
    OperaCookieFileBuilder cut = OperaCookieFileBuilder().domain("com");
    const std::string cutBytes = cut.bytes().substr(0, cut.bytes().size() - 1);
    const std::string damaged[] = {
        cutBytes,
        OperaCookieFileBuilder().endDomain().bytes(),
        OperaCookieFileBuilder().domain("com").endPath().bytes(),
        OperaCookieFileBuilder().cookie("a", "b").bytes(),
        OperaCookieFileBuilder().record(0x01, OperaCookieFileBuilder::field(0x1F, "x")).bytes(),
        std::string("\x00\x00\x10\x00\x00\x00\x20\x00\x00\x05\x00\x02", 12),
        std::string(5, '\0'),
    };
    for (const std::string& bytes : damaged)
        EXPECT_FALSE(filterOperaCookieFile(bytes, kKeep).readable);
}

TEST(CookieFileFilter, SafariPlistDictionariesOfKeptHostsStayByteForByte) {
    const std::string plist = safariCookiesPlist({kMail, kTracker, kLookAlike, kDomain});
    const CookieFileFilter filter = filterSafariCookiesPlist(plist, kKeep);
    expectKeptAndRemoved(filter, "Safari plist");
    EXPECT_EQ(filter.filtered, safariCookiesPlist({kMail, kDomain}));
    EXPECT_EQ(filterSafariCookiesPlist(plist, CookieKeepList{}).filtered, safariCookiesPlist({}));

    const std::string mail = safariCookiesPlist({kMail});
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = mail;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string damaged[] = {
        mail.substr(0, mail.find("</dict>")),                 // not closed
        replaced("<key>Domain</key>", "<key>Host</key>"),     // no Domain
        replaced("mail.example.com", "mail&#46;example.com"), // an entity
        replaced("<real>282172722.5</real>", "<dict><key>Domain</key><string>x</string></dict>"),
        replaced("<array>", "<dict>"),
    };
    for (const std::string& bytes : damaged)
        EXPECT_FALSE(filterSafariCookiesPlist(bytes, kKeep).readable) << bytes;
}

TEST(CookieFileFilter, SafariBinaryCookiesAreRebuiltFromTheKeptRecords) {
    const std::string file = safariBinaryCookies({{kMail, kTracker}, {kLookAlike}, {kDomain}});
    const CookieFileFilter filter = filterSafariBinaryCookies(file, kKeep);
    expectKeptAndRemoved(filter, "Safari binary");
    // The page of the look-alike alone is gone; the checksum is that of the pages left.
    EXPECT_EQ(filter.filtered, safariBinaryCookies({{kMail}, {kDomain}}));
    EXPECT_EQ(filterSafariBinaryCookies(file, CookieKeepList{}).filtered, safariBinaryCookies({}));

    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = file;
        std::string le;
        appendLe32(le, value);
        bytes.replace(at, 4, le);
        return bytes;
    };
    const std::size_t firstPage = 8 + 3 * 4;
    const std::size_t firstRecord = firstPage + 8 + 2 * 4 + 4;
    const std::string damaged[] = {
        file.substr(0, 30),                 // a page past the end
        patched(firstPage + 4, 0x40000000), // more records than the page holds
        patched(firstPage + 8, 0xFFFFFFF0), // a record's offset outside the page
        patched(firstRecord, 4000),         // a record larger than its page
        patched(firstRecord + 16, 16),      // its host inside the fixed part
        patched(firstRecord + 16, 9999),    // its host outside the record
        patched(firstPage, 0),              // no page start
        std::string("cooq") + file.substr(4),
    };
    for (const std::string& bytes : damaged)
        EXPECT_FALSE(filterSafariBinaryCookies(bytes, kKeep).readable);
}
