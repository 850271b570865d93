/*
 * Exercises the UrlCache wrappers against real WinINet entries under the host kHost.
 * forEachUrlCacheEntry must report each entry with its URL, local file and type, including a URL
 * too long for the walk's first buffer. deleteUrlCacheEntry must remove entries, even in the
 * middle of a walk. The fixture's TearDown deletes whatever entries for that host remain, so a
 * failing test does not leave them for the next.
 */
#include "engine/platform/UrlCache.h"
#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"

#include <wininet.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Creates a real cache entry the way WinINet's clients do; returns its local file.
std::wstring addEntry(const std::wstring& url, DWORD type) {
    wchar_t file[MAX_PATH] = {};
    // CreateUrlCacheEntryW only reserves a local file name; the entry appears in the cache once
    // the file is written and the entry committed with the given type and zero times.
    EXPECT_TRUE(::CreateUrlCacheEntryW(url.c_str(), 0, L"htm", file, 0));
    writeTestFile(file, "<html>cached</html>");
    FILETIME none = {};
    EXPECT_TRUE(::CommitUrlCacheEntryW(url.c_str(), file, none, none, type, nullptr, 0, nullptr, nullptr));
    return file;
}

// Collects the entries whose URL contains host anywhere, keyed by URL so a test can look one up by
// name.
std::map<std::string, UrlCacheEntry> entriesFor(const std::string& host) {
    std::map<std::string, UrlCacheEntry> found;
    forEachUrlCacheEntry([&](const UrlCacheEntry& entry) {
        if (entry.sourceUrl.find(host) != std::string::npos) found[entry.sourceUrl] = entry;
    });
    return found;
}

// A name under the reserved .invalid domain, so entries that are not the tests' own cannot match.
const char kHost[] = "qv-platform-test.invalid";

class UrlCache : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const auto& url : entriesFor(kHost))
            ::DeleteUrlCacheEntryW(widen(url.first).c_str());
    }
};

} // namespace

TEST_F(UrlCache, WalkFindsEntriesWithTheirFileAndTypeAndDeleteRemovesThem) {
    const std::wstring page = L"http://qv-platform-test.invalid/page.htm";
    const std::wstring cookie = L"Cookie:user@qv-platform-test.invalid/";
    // Longer than the walk's first buffer: the walk must grow it and still return the entry.
    const std::wstring longUrl = L"http://qv-platform-test.invalid/" + std::wstring(3000, L'q') + L".htm";
    const std::wstring pageFile = addEntry(page, NORMAL_CACHE_ENTRY);
    addEntry(cookie, COOKIE_CACHE_ENTRY);
    addEntry(longUrl, NORMAL_CACHE_ENTRY);

    auto found = entriesFor(kHost);
    // Exactly three: the page, the cookie and the long URL.
    ASSERT_EQ(found.size(), 3u);
    const UrlCacheEntry& pageEntry = found.at(narrow(page));
    EXPECT_EQ(pageEntry.localFileName, narrow(pageFile));
    EXPECT_TRUE(pageEntry.type & NORMAL_CACHE_ENTRY);
    EXPECT_FALSE(pageEntry.type & COOKIE_CACHE_ENTRY);
    EXPECT_TRUE(found.at(narrow(cookie)).type & COOKIE_CACHE_ENTRY);
    EXPECT_EQ(found.count(narrow(longUrl)), 1u);

    EXPECT_TRUE(deleteUrlCacheEntry(narrow(page)));
    // A second delete of the same URL fails because the entry is already gone.
    EXPECT_FALSE(deleteUrlCacheEntry(narrow(page)));
    found = entriesFor(kHost);
    EXPECT_EQ(found.count(narrow(page)), 0u);
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(UrlCache, EntriesCanBeDeletedDuringTheWalk) {
    for (int i = 0; i < 10; ++i)
        addEntry(L"http://qv-platform-test.invalid/" + std::to_wstring(i) + L".htm", NORMAL_CACHE_ENTRY);
    addEntry(L"Cookie:user@qv-platform-test.invalid/", COOKIE_CACHE_ENTRY);

    // What the cache task does: delete every entry but the cookies while walking.
    int deleted = 0;
    forEachUrlCacheEntry([&](const UrlCacheEntry& entry) {
        if (entry.sourceUrl.find(kHost) == std::string::npos || (entry.type & COOKIE_CACHE_ENTRY)) return;
        if (deleteUrlCacheEntry(entry.sourceUrl)) ++deleted;
    });
    // All ten deleted means that deleting during the walk made it skip none of the remaining
    // entries.
    EXPECT_EQ(deleted, 10);
    const auto left = entriesFor(kHost);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.begin()->second.type & COOKIE_CACHE_ENTRY);
}
