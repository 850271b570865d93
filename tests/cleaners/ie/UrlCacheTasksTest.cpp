// The cache and cookies tasks on real WinINet entries: pages committed to the cache and cookies
// set through WinINet itself.
#include "cleaners/browsers/ie/IeCache.h"

#include "engine/run/Cleaner.h"
#include "engine/platform/SpecialFolders.h"
#include "engine/platform/UrlCache.h"
#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"

#include <shlobj.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The .invalid top-level name is reserved and never resolves; every count and removal filters on
// it, so the user's own cache entries are left alone.
const char kHost[] = "qv-ie-test.invalid";

void addPage(const std::string& url) {
    char file[MAX_PATH] = {};
    // The cache hands out the local file name first; the file is written before the commit, which
    // records it with zero expiry and modified times.
    ASSERT_TRUE(::CreateUrlCacheEntryA(url.c_str(), 0, "htm", file, 0)) << url;
    writeTestFile(widen(file), "<html>cached</html>");
    FILETIME none = {};
    ASSERT_TRUE(::CommitUrlCacheEntryA(url.c_str(), file, none, none, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr,
                                       nullptr))
        << url;
}

void addCookie(const char* name) {
    // Only cookies that outlive the session go into the cache.
    ASSERT_TRUE(::InternetSetCookieA("http://qv-ie-test.invalid/", name,
                                     "kept; expires=Fri, 01-Jan-2100 00:00:00 GMT"))
        << name;
}

struct Counts {
    int pages = 0;
    int cookies = 0;
};

Counts entriesOfTheTestHost() {
    Counts counts;
    // Skips entries of other hosts and counts those carrying COOKIE_CACHE_ENTRY as cookies, all
    // others as pages.
    forEachUrlCacheEntry([&](const UrlCacheEntry& entry) {
        if (entry.sourceUrl.find(kHost) == std::string::npos) return;
        ++((entry.type & COOKIE_CACHE_ENTRY) ? counts.cookies : counts.pages);
    });
    return counts;
}

class UrlCacheTasks : public ::testing::Test {
  protected:
    void SetUp() override { options_.resetToDefaults(); }
    void TearDown() override {
        // Removes only the test host's entries, cookies and pages alike.
        forEachUrlCacheEntry([](const UrlCacheEntry& entry) {
            if (entry.sourceUrl.find(kHost) != std::string::npos) deleteUrlCacheEntry(entry.sourceUrl);
        });
    }

    OptionSet options_;
    Cleaner cleaner_{options_};
};

} // namespace

TEST_F(UrlCacheTasks, CacheLeavesTheCookiesAndCookiesLeaveTheCache) {
    struct Case {
        const char* what;
        void (*task)(Cleaner&);
        int pagesLeft, cookiesLeft;
    };
    // The cookies task must leave both pages and no cookie; the cache task must leave no page and
    // every cookie entry counted before.
    const Case cases[] = {{"cookies", clearIeCookies, 2, 0}, {"cache", clearIeCache, 0, 2}};
    for (const Case& c : cases) {
        addPage("http://qv-ie-test.invalid/page.htm");
        // A second page whose address holds a 5000-character name, which must go as well.
        addPage("http://qv-ie-test.invalid/" + std::string(5000, 'q') + ".htm");
        addCookie("first");
        addCookie("second");
        const Counts before = entriesOfTheTestHost();
        ASSERT_EQ(before.pages, 2) << c.what;
        // How many entries WinINet makes for two cookies of one host is its own choice, so only at
        // least one is required, and the later check compares against this count.
        ASSERT_GE(before.cookies, 1) << c.what;

        c.task(cleaner_);

        const Counts after = entriesOfTheTestHost();
        EXPECT_EQ(after.pages, c.pagesLeft) << c.what;
        EXPECT_EQ(after.cookies, c.cookiesLeft ? before.cookies : 0) << c.what;
        // Called by hand so the second case starts with no entries from the first; the fixture
        // calls it once more at the end.
        TearDown();
    }
}

TEST_F(UrlCacheTasks, CacheFolderIsEmptiedButStays) {
    wchar_t created[MAX_PATH] = {};
    // TRUE creates the cache folder if it is missing, so there is a folder to check afterwards.
    ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, created, CSIDL_INTERNET_CACHE, TRUE));
    const std::wstring cache = created;
    ::CreateDirectoryW((cache + L"\\QvFolder").c_str(), nullptr);
    writeTestFile(cache + L"\\QvFolder\\page.htm", "page");
    writeTestFile(cache + L"\\qv.css", "style");

    clearIeCache(cleaner_);

    EXPECT_FALSE(pathExists(cache + L"\\QvFolder"));
    EXPECT_FALSE(pathExists(cache + L"\\qv.css"));
    // Only what is inside goes; the cache folder itself must remain.
    EXPECT_TRUE(pathExists(cache));
}
