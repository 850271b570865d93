#include "options/CookieKeepList.h"

#include <gtest/gtest.h>

TEST(CookieKeepList, KeepsAHostAndEveryHostBelowItOnly) {
    const CookieKeepList list{{"example.com", "bank.test"}};
    const struct {
        const char* host;
        bool kept;
    } cases[] = {
        {"example.com", true},                                      // the entry itself
        {".example.com", true},                                     // a domain cookie's leading dot
        {"www.example.com", true},                                  // a host below it
        {"a.b.mail.example.com", true},  {"EXAMPLE.Com", true},     // case does not matter
        {"example.com.", true},                                     // nor a trailing dot
        {".Mail.Example.COM.", true},    {"badexample.com", false}, // the same letters at the end only
        {"example.com.evil.net", false}, {"example.co", false},      {"com", false}, // a host above the entry
        {"xbank.test", false},           {"online.bank.test", true}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.keeps(c.host), c.kept) << c.host;
    EXPECT_FALSE(CookieKeepList{}.keeps("example.com"));
    EXPECT_EQ(*list.keptBy("online.bank.test"), "bank.test");
}

TEST(CookieKeepList, TypedOrPastedEntriesAreReducedToTheirHostOrRefused) {
    const struct {
        const char* input;
        const char* host; // nullptr: refused
    } cases[] = {
        {"example.com", "example.com"},
        {"  Mail.Example.COM \t", "mail.example.com"},
        {"https://mail.example.com/inbox", "mail.example.com"},
        {"http://user:secret@www.example.com:8080/a?b#c", "www.example.com"},
        {"example.com:8080", "example.com"},
        {".example.com.", "example.com"},
        {"HTTPS://EXAMPLE.COM", "example.com"},
        {"192.168.1.20", "192.168.1.20"},
        {"localhost", "localhost"},
        {"xn--bcher-kva.example", "xn--bcher-kva.example"},
        {"", nullptr},
        {"   ", nullptr},
        {"https://", nullptr},
        {"exa mple.com", nullptr},
        {"example..com", nullptr},
        {"-example.com", nullptr},
        {"example-.com", nullptr},
        {"under_score.com", nullptr},
        {"*.example.com", nullptr},
        {"C:\\Users\\me", nullptr},
        {"b\xC3\xBC"
         "cher.example",
         nullptr},
        {"exam\x01ple.com", nullptr},
        {"[::1]", nullptr},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto host = keepHostFromInput(c.input, why);
        if (c.host) {
            ASSERT_TRUE(host) << c.input << ": " << why;
            EXPECT_EQ(*host, c.host) << c.input;
        } else {
            EXPECT_FALSE(host) << c.input << " gave " << host.value_or("");
            EXPECT_FALSE(why.empty()) << c.input;
        }
    }
    EXPECT_TRUE(isHostName(std::string(63, 'a') + ".com"));
    EXPECT_FALSE(isHostName(std::string(64, 'a') + ".com"));
    std::string longHost;
    while (longHost.size() < 260)
        longHost += "abcdefghi.";
    EXPECT_FALSE(isHostName(longHost + "com"));
}

TEST(CookieKeepList, TheFileReadsBackWhatWasWrittenAndAnyBadLineMakesItUnusable) {
    CookieKeepList list;
    EXPECT_TRUE(list.add("example.com"));
    EXPECT_TRUE(list.add("mail.test"));
    EXPECT_FALSE(list.add("example.com"));
    const CookieKeepParse back = parseCookieKeepText(cookieKeepText(list));
    ASSERT_TRUE(back.ok) << back.why;
    EXPECT_EQ(back.list.hosts, list.hosts);

    const CookieKeepParse loose =
        parseCookieKeepText("\xEF\xBB\xBF# mine\n\n  Example.COM.  \r\n.mail.test\nexample.com\n#x y");
    ASSERT_TRUE(loose.ok) << loose.why;
    EXPECT_EQ(loose.list.hosts, (std::vector<std::string>{"example.com", "mail.test"}));

    const CookieKeepParse empty = parseCookieKeepText("");
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.list.empty());

    static const char withNul[] = "a.com\r\nb.com\r\n\r\nexam\0ple.com\r\n";
    const struct {
        std::string text;
        std::size_t badLine;
    } broken[] = {
        {"example.com\nnot a host\n", 2},
        {"https://example.com/\n", 1}, // the file holds hosts, not addresses
        {std::string(withNul, sizeof withNul - 1), 4},
        {"# c\nfine.org\n\xFF\xFE", 3},
    };
    for (const auto& c : broken) {
        const CookieKeepParse parse = parseCookieKeepText(c.text);
        EXPECT_FALSE(parse.ok) << c.text;
        EXPECT_EQ(parse.badLine, c.badLine) << c.text;
        EXPECT_FALSE(parse.why.empty());
        EXPECT_TRUE(parse.list.empty()) << "a broken file keeps nothing half-read";
    }
}
