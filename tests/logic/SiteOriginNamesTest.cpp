#include "cleaners/browsers/CookieKeepRules.h"
#include "cleaners/browsers/SiteOriginNames.h"

#include <gtest/gtest.h>

namespace {

const char* const kNotWeb = nullptr;

std::string shown(const std::optional<std::string>& host) {
    return host ? *host : "(not a web origin)";
}

} // namespace

TEST(SiteOriginNames, WebOriginsGiveTheirHostAndEveryOtherOriginNothing) {
    using Reader = std::optional<std::string> (*)(std::string_view);
    const Reader firefox = &hostOfFirefoxOriginFolder, chromium = &hostOfChromiumOrigin,
                 domStorage = &hostOfReversedOriginKey;
    const struct {
        Reader reader;
        const char* name;
        const char* host;
    } cases[] = {
        {firefox, "https+++mail.example.com", "mail.example.com"},
        {firefox, "https+++example.com+8080", "example.com"},
        {firefox, "http+++example.com^userContextId=2", "example.com"},
        {firefox, "https+++Example.COM^privateBrowsingId=1", "example.com"},
        {firefox, "https+++example.com+8443^userContextId=1", "example.com"},
        {firefox, "http+++192.168.1.20+8080", "192.168.1.20"},
        {firefox, "moz-extension+++0b3c8e3e-1f5c-4a3e-9d1f-1d2c3b4a5e6f", kNotWeb},
        {firefox, "moz-extension+++https+++example.com", kNotWeb},
        {firefox, "file++++C++Users+me+page.html", kNotWeb},
        {firefox, "chrome", kNotWeb},
        {firefox, "indexeddb+++fx-devtools", kNotWeb},
        {firefox, "httpsx+++example.com", kNotWeb},
        {firefox, "https+++", kNotWeb},
        {firefox, "https+++^userContextId=2", kNotWeb},

        {chromium, "https_mail.example.com_0", "mail.example.com"},
        {chromium, "https_mail.example.com_0.indexeddb.leveldb", "mail.example.com"},
        {chromium, "http_example.com_8080.indexeddb.blob", "example.com"},
        {chromium, "https_Example.COM_0.IndexedDB.LevelDB", "example.com"},
        {chromium, "http_10.0.0.1_80", "10.0.0.1"},
        {chromium, "chrome-extension_ahfgeienlihckogmohjhadlkjgocpleb_0.indexeddb.leveldb", kNotWeb},
        {chromium, "chrome-extension_https_example.com_0", kNotWeb},
        {chromium, "file__0", kNotWeb},
        {chromium, "https_example.com", kNotWeb},   // no port
        {chromium, "https_example.com_x", kNotWeb}, // a port that is no number
        {chromium, "https__0", kNotWeb},
        {chromium, "Databases.db", kNotWeb},
        {chromium, "Origins", kNotWeb},
        {chromium, "000", kNotWeb},

        {domStorage, "moc.elpmaxe.:https:443", "example.com"},
        {domStorage, "moc.elpmaxe.liam.:http:80", "mail.example.com"},
        {domStorage, "MOC.ELPMAXE.:https:443", "example.com"},
        {domStorage, "moc.elpmaxe:https:443", "example.com"},
        {domStorage, "moc.elpmaxe.:moz-extension:0", kNotWeb},
        {domStorage, "moc.elpmaxe.", kNotWeb},
        {domStorage, ":https:443", kNotWeb},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.reader(c.name)), c.host ? c.host : shown({})) << c.name;
}

TEST(NetscapeCookies, TheLinesOfHostsNotKeptGoAndEveryOtherLineStaysByteForByte) {
    const std::string text = "# Netscape HTTP Cookie File\r\n"
                             "# http://example.invalid/ comment\r\n"
                             "\r\n"
                             ".example.com\tTRUE\t/\tFALSE\t2000000000\tSID\tkeep1\r\n"
                             "#HttpOnly_mail.example.com\tFALSE\t/\tTRUE\t2000000000\tAUTH\tkeep2\r\n"
                             ".tracker.test\tTRUE\t/\tFALSE\t2000000000\tuid\tgone1\r\n"
                             "#HttpOnly_badexample.com\tFALSE\t/\tFALSE\t2000000000\tx\tgone2\n"
                             "a line without a tab\n"
                             "ads.test\tFALSE\t/\tFALSE\t0\tid\tgone3";
    const NetscapeCookieFilter filter = filterNetscapeCookies(text, CookieKeepList{{"example.com"}});
    ASSERT_TRUE(filter.text);
    EXPECT_EQ(*filter.text, "# Netscape HTTP Cookie File\r\n"
                            "# http://example.invalid/ comment\r\n"
                            "\r\n"
                            ".example.com\tTRUE\t/\tFALSE\t2000000000\tSID\tkeep1\r\n"
                            "#HttpOnly_mail.example.com\tFALSE\t/\tTRUE\t2000000000\tAUTH\tkeep2\r\n"
                            "a line without a tab\n");
    const std::map<std::string, std::uint64_t> hosts = {{".example.com", 1},
                                                        {"mail.example.com", 1},
                                                        {".tracker.test", 1},
                                                        {"badexample.com", 1},
                                                        {"ads.test", 1}};
    EXPECT_EQ(filter.cookiesByHost, hosts);

    // Nothing to remove: the file is not written.
    EXPECT_FALSE(filterNetscapeCookies(
                     text, CookieKeepList{{"example.com", "tracker.test", "badexample.com", "ads.test"}})
                     .text);
    // An empty list takes every cookie and leaves the comments.
    EXPECT_EQ(
        *filterNetscapeCookies(text, CookieKeepList{}).text,
        "# Netscape HTTP Cookie File\r\n# http://example.invalid/ comment\r\n\r\na line without a tab\n");
}
