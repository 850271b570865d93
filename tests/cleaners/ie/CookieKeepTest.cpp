// Internet Explorer's cookies for the keep list: its cookie files in a Cookies folder redirected
// to a scratch folder, its cookie entries set through WinINet itself, and the cookies index.dat.
#include "cleaners/browsers/ie/IeCache.h"
#include "cleaners/browsers/ie/IeContainerFiles.h"

#include "engine/platform/UrlCache.h"
#include "framework/Utf8.h"
#include "tests/support/CookieFileBuilders.h"
#include "tests/support/CookieKeepRun.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/ScratchFolder.h"

#include <wininet.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const TestCookie kMail{"mail.qv-keep.invalid", "session", "signed-in-value"};
const TestCookie kSite{"qv-keep.invalid", "prefs", "kept-prefs"};
const TestCookie kTracker{"qv-tracker.invalid", "uid", "tracking-value"};
const TestCookie kLookAlike{"badqv-keep.invalid", "lure", "lookalike-value"};
const CookieKeepList kKeep{{"qv-keep.invalid"}};

void setCookie(const char* url, const char* name) {
    // Only cookies that outlive the session go into the cache.
    ASSERT_TRUE(::InternetSetCookieA(url, name, "v; expires=Fri, 01-Jan-2100 00:00:00 GMT")) << url;
}

// The cookie entries of the test's hosts, by their addresses in order.
std::string testEntries() {
    std::set<std::string> found;
    forEachUrlCacheEntry([&](const UrlCacheEntry& entry) {
        if (isCookieEntry(entry) && entry.sourceUrl.find("qv-") != std::string::npos)
            found.insert(entry.sourceUrl.substr(entry.sourceUrl.find('@')));
    });
    std::string entries;
    for (const std::string& entry : found)
        entries += entry + " ";
    return entries;
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class IeCookieKeep : public ::testing::Test {
  protected:
    void SetUp() override {
        // WinINet settles its containers' folders when first used: before any redirection.
        forEachUrlCacheEntry([](const UrlCacheEntry&) {});
        options_.resetToDefaults();
        ::CreateDirectoryW(cookies_.c_str(), nullptr);
        mixed_ = ieCookieRecord(kMail) + ieCookieRecord(kTracker) + ieCookieRecord(kLookAlike) +
                 ieCookieRecord(kSite);
        writeTestFile(cookies_ + L"\\user@qv-keep[1].txt", mixed_);
        writeTestFile(cookies_ + L"\\user@qv-tracker[1].txt", ieCookieRecord(kTracker));
        writeTestFile(cookies_ + L"\\Low\\user@mail.qv-keep[1].txt", ieCookieRecord(kMail));
        writeTestFile(cookies_ + L"\\index.dat", index_);
        redirected_.redirect(cookies_);
    }
    void TearDown() override {
        forEachUrlCacheEntry([](const UrlCacheEntry& entry) {
            if (entry.sourceUrl.find("qv-") != std::string::npos) deleteUrlCacheEntry(entry.sourceUrl);
        });
    }

    ScratchFolder scratch_;
    const std::wstring cookies_ = scratch_.wide() + L"\\Cookies";
    RedirectedShellFolder redirected_{L"Cookies"};
    const std::string index_ = std::string(32, 'h') + std::string(100, 'i');
    std::string mixed_;
    OptionSet options_;
    Cleaner cleaner_{options_};
};

} // namespace

TEST_F(IeCookieKeep, CookieFilesAndEntriesOfKeptHostsStay) {
    setCookie("http://mail.qv-keep.invalid/", "session");
    setCookie("http://qv-tracker.invalid/", "uid");
    ASSERT_EQ(testEntries(), "@mail.qv-keep.invalid/ @qv-tracker.invalid/ ");

    const PreviewAndClean reports = previewThenClean(cleaner_, CleanStep::IeCookies, &kKeep);

    const std::string filtered = readTestFile(cookies_ + L"\\user@qv-keep[1].txt");
    EXPECT_EQ(filtered, ieCookieRecord(kMail) + ieCookieRecord(kSite));
    for (const TestCookie* gone : {&kTracker, &kLookAlike}) {
        EXPECT_FALSE(holds(filtered, gone->name));
        EXPECT_FALSE(holds(filtered, gone->value));
    }
    EXPECT_FALSE(pathExists(cookies_ + L"\\user@qv-tracker[1].txt"));
    EXPECT_EQ(readTestFile(cookies_ + L"\\Low\\user@mail.qv-keep[1].txt"), ieCookieRecord(kMail));
    EXPECT_EQ(readTestFile(cookies_ + L"\\index.dat"), index_);
    EXPECT_EQ(testEntries(), "@mail.qv-keep.invalid/ ");

    const EffectTotals clean = reports.clean.total(), preview = reports.preview.total();
    EXPECT_EQ(clean.rows, 2u) << stayReasons(reports.clean);
    EXPECT_EQ(clean.files, 1u);
    EXPECT_GE(clean.cacheEntries, 1u);
    EXPECT_EQ(preview.rows, clean.rows);
    EXPECT_EQ(preview.files, clean.files);
    EXPECT_EQ(preview.cacheEntries, clean.cacheEntries);
    const auto hosts = reportedHosts(reports.clean);
    EXPECT_TRUE(hosts.at("mail.qv-keep.invalid").kept);
    EXPECT_EQ(hosts.at("qv-tracker.invalid").cookies, 3u) << "two files and one entry without a file read";
    EXPECT_FALSE(hosts.at("badqv-keep.invalid").kept);

    // The cookies index.dat holds the kept cookies' index too: it stays, and says why.
    const PreviewAndClean container = previewThenClean(cleaner_, CleanStep::IeCookiesIndexDat, &kKeep);
    EXPECT_EQ(readTestFile(cookies_ + L"\\index.dat"), index_);
    EXPECT_TRUE(
        holds(stayReasons(container.clean), "index.dat: holds the index of the cookies of the sites kept"))
        << stayReasons(container.clean);
    EXPECT_EQ(container.preview.total().stayed, container.clean.total().stayed);
}

TEST_F(IeCookieKeep, WithoutAKeptHostEverythingGoesAsBefore) {
    setCookie("http://qv-tracker.invalid/", "uid");
    const CookieKeepList other{{"elsewhere.invalid"}};
    // A list that keeps none of these hosts lets the container go too.
    previewThenClean(cleaner_, CleanStep::IeCookiesIndexDat, &other);
    EXPECT_FALSE(pathExists(cookies_ + L"\\index.dat"));

    const CookieKeepList empty;
    const PreviewAndClean reports = previewThenClean(cleaner_, CleanStep::IeCookies, &empty);
    EXPECT_FALSE(pathExists(cookies_ + L"\\user@qv-keep[1].txt"));
    EXPECT_FALSE(pathExists(cookies_ + L"\\Low"));
    EXPECT_TRUE(pathExists(cookies_));
    EXPECT_EQ(testEntries(), "");
    EXPECT_EQ(reports.preview.total().files, reports.clean.total().files);
    EXPECT_FALSE(reportedHosts(reports.preview).at("mail.qv-keep.invalid").kept);
}

TEST_F(IeCookieKeep, AnUnusableKeepFileRemovesNothing) {
    setCookie("http://qv-tracker.invalid/", "uid");
    ScratchFolder program;
    options_.programFolder = program.utf8();
    writeTestFile(program.wide() + L"\\cookies-to-keep.txt", "qv-keep.invalid\n*.bad\n");
    for (CleanStep step : {CleanStep::IeCookies, CleanStep::IeCookiesIndexDat}) {
        const PreviewAndClean reports = previewThenClean(cleaner_, step, nullptr);
        EXPECT_TRUE(holds(stayReasons(reports.clean), "skipped: cookies-to-keep.txt, line 2"));
    }
    EXPECT_EQ(readTestFile(cookies_ + L"\\user@qv-keep[1].txt"), mixed_);
    EXPECT_TRUE(pathExists(cookies_ + L"\\user@qv-tracker[1].txt"));
    EXPECT_EQ(readTestFile(cookies_ + L"\\index.dat"), index_);
    EXPECT_EQ(testEntries(), "@qv-tracker.invalid/ ");
}
