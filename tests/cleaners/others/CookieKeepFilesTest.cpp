// Opera's and Safari's cookie files for the keep list, on files built in each browser's own format
// in its real folder: the kept hosts' cookies stay byte for byte, the others go from the bytes of
// the file, and a file that cannot be read stays whole while anything is kept.
#include "tests/cleaners/others/BrowserFixture.h"

#include "framework/Utf8.h"
#include "tests/support/CookieFileBuilders.h"
#include "tests/support/CookieKeepRun.h"
#include "tests/support/FileTree.h"
#include "tests/support/ScratchFolder.h"

#include <string>
#include <vector>

namespace {

const TestCookie kMail{"mail.example.com", "session", "signed-in-value"};
const TestCookie kSite{"example.com", "prefs", "kept-prefs"};
const TestCookie kTracker{"tracker.test", "uid", "tracking-value"};
const TestCookie kLookAlike{"badexample.com", "lure", "lookalike-value"};
const std::vector<TestCookie> kAll{kMail, kTracker, kLookAlike, kSite};
const std::vector<TestCookie> kKept{kMail, kSite};
const CookieKeepList kKeep{{"example.com"}};

// An Opera tree of the cookies, one chain of domain records per cookie; the cookie records of
// `without` are left out, their domains not.
std::string operaTree(const std::vector<TestCookie>& cookies, const std::vector<TestCookie>& without) {
    OperaCookieFileBuilder file;
    for (const TestCookie& cookie : cookies) {
        std::vector<std::string> parts;
        for (std::size_t start = 0;;) {
            const std::size_t dot = cookie.host.find('.', start);
            parts.insert(parts.begin(), cookie.host.substr(start, dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        for (const std::string& part : parts)
            file.domain(part);
        bool left = false;
        for (const TestCookie& out : without)
            left = left || out.name == cookie.name;
        if (!left) file.cookie(cookie.name, cookie.value);
        for (std::size_t i = 0; i < parts.size(); ++i)
            file.endDomain();
    }
    return file.bytes();
}

std::string operaFile(const std::vector<TestCookie>& cookies) {
    return operaTree(cookies, {});
}

std::string binaryFile(const std::vector<TestCookie>& cookies) {
    return safariBinaryCookies({cookies});
}

struct Store {
    const char* name;
    CleanStep step;
    std::wstring (*path)();
    std::string (*build)(const std::vector<TestCookie>&);
    // The file of every cookie once the kept ones alone are left.
    std::string (*filtered)();
};

const Store kStores[] = {
    // Opera's domain records stay with their settings: only the cookie records go.
    {"Opera", CleanStep::OperaCookies, [] { return roamingAppData() + L"\\Opera\\Opera\\cookies4.dat"; },
     operaFile,
     [] {
         return operaTree(kAll, {kTracker, kLookAlike});
     }},
    {"Safari plist", CleanStep::SafariCookies,
     [] { return roamingAppData() + L"\\Apple Computer\\Safari\\Cookies\\Cookies.plist"; },
     safariCookiesPlist, [] { return safariCookiesPlist(kKept); }},
    {"Safari binary", CleanStep::SafariCookies,
     [] { return roamingAppData() + L"\\Apple Computer\\Safari\\Cookies\\Cookies.binarycookies"; },
     binaryFile, [] { return binaryFile(kKept); }},
};

class CookieKeepFiles : public BrowserFixture {
  protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        options_.resetToDefaults();
    }

    // The profile's other files stay whatever the cookies step does.
    static std::wstring bookmarksBeside(const Store& store) {
        const std::wstring path = store.path();
        return path.substr(0, path.rfind(L'\\')) + L"\\bookmarks.adr";
    }

    OptionSet options_;
    Cleaner cleaner_{options_};
};

bool holds(const std::string& bytes, const std::string& part) {
    return bytes.find(part) != std::string::npos;
}

std::uint64_t rows(const EffectReport& report) {
    return report.total().rows;
}

} // namespace

TEST_F(CookieKeepFiles, KeptHostsStayByteForByteAndTheOthersLeaveTheFile) {
    for (const Store& store : kStores) {
        SCOPED_TRACE(store.name);
        writeTestFile(store.path(), store.build(kAll));
        writeTestFile(bookmarksBeside(store), "bookmarks");
        // A document with a second name where the rewrite puts the new file first.
        ScratchFolder scratch;
        const std::wstring document = scratch.wide() + L"\\letter.doc";
        writeTestFile(document, "the user's letter");
        ASSERT_TRUE(::CreateHardLinkW((store.path() + L".tmp").c_str(), document.c_str(), nullptr));

        const PreviewAndClean reports = previewThenClean(cleaner_, store.step, &kKeep);
        EXPECT_EQ(readTestFile(document), "the user's letter");

        const std::string after = readTestFile(store.path());
        EXPECT_EQ(after, store.filtered());
        for (const TestCookie* gone : {&kTracker, &kLookAlike}) {
            EXPECT_FALSE(holds(after, gone->name));
            EXPECT_FALSE(holds(after, gone->value));
        }
        EXPECT_EQ(readTestFile(bookmarksBeside(store)), "bookmarks");
        EXPECT_EQ(rows(reports.clean), 2u) << stayReasons(reports.clean);
        EXPECT_EQ(rows(reports.preview), rows(reports.clean));
        const auto hosts = reportedHosts(reports.clean);
        EXPECT_EQ(hosts.size(), 4u);
        EXPECT_TRUE(hosts.at("mail.example.com").kept);
        EXPECT_TRUE(hosts.at("example.com").kept);
        EXPECT_FALSE(hosts.at("badexample.com").kept);
        EXPECT_EQ(hosts.at("tracker.test").cookies, 1u);
        EXPECT_EQ(reportedHosts(reports.preview).size(), 4u);

        // A file of kept hosts alone is not written at all.
        const PreviewAndClean again = previewThenClean(cleaner_, store.step, &kKeep);
        EXPECT_EQ(readTestFile(store.path()), store.filtered());
        EXPECT_EQ(rows(again.clean) + again.clean.total().files, 0u);
    }
}

TEST_F(CookieKeepFiles, WithoutAKeptHostTheFileGoesWholeAsBefore) {
    const CookieKeepList empty;
    const CookieKeepList other{{"elsewhere.test"}};
    for (const CookieKeepList* keep : {&empty, &other}) {
        for (const Store& store : kStores) {
            SCOPED_TRACE(store.name);
            writeTestFile(store.path(), store.build(kAll));
            const PreviewAndClean reports = previewThenClean(cleaner_, store.step, keep);
            EXPECT_FALSE(pathExists(store.path()));
            EXPECT_EQ(reports.clean.total().files, 1u);
            EXPECT_EQ(reports.preview.total().files, 1u);
            // The hosts are listed even so: the page finds them this way.
            EXPECT_EQ(reportedHosts(reports.preview).size(), 4u);
        }
    }
}

TEST_F(CookieKeepFiles, WhatCannotBeFilteredSafelyStaysWholeWhileAnythingIsKept) {
    ScratchFolder scratch;
    const std::wstring precious = scratch.wide() + L"\\precious.doc";
    for (const Store& store : kStores) {
        SCOPED_TRACE(store.name);
        // Damaged: cut in the middle of a record.
        const std::string full = store.build(kAll);
        const std::string damaged = full.substr(0, full.size() / 2 + 3);
        writeTestFile(store.path(), damaged);
        PreviewAndClean reports = previewThenClean(cleaner_, store.step, &kKeep);
        EXPECT_EQ(readTestFile(store.path()), damaged);
        EXPECT_TRUE(holds(stayReasons(reports.clean), "left whole")) << stayReasons(reports.clean);
        EXPECT_TRUE(holds(stayReasons(reports.preview), "left whole"));

        // A second name: rewriting this one would leave the removed cookies under the other.
        ::DeleteFileW(store.path().c_str());
        writeTestFile(precious, full);
        ASSERT_TRUE(::CreateHardLinkW(store.path().c_str(), precious.c_str(), nullptr));
        reports = previewThenClean(cleaner_, store.step, &kKeep);
        EXPECT_EQ(readTestFile(precious), full);
        EXPECT_EQ(readTestFile(store.path()), full);
        EXPECT_TRUE(holds(stayReasons(reports.clean), "second name")) << stayReasons(reports.clean);
        ::DeleteFileW(store.path().c_str());
    }
}

TEST_F(CookieKeepFiles, AnUnusableKeepFileRemovesNothingAndSaysSo) {
    ScratchFolder program;
    options_.programFolder = program.utf8();
    writeTestFile(program.wide() + L"\\cookies-to-keep.txt", "example.com\nnot a host name\n");
    for (const Store& store : kStores) {
        SCOPED_TRACE(store.name);
        writeTestFile(store.path(), store.build(kAll));
        const PreviewAndClean reports = previewThenClean(cleaner_, store.step, nullptr);
        EXPECT_EQ(readTestFile(store.path()), store.build(kAll));
        EXPECT_TRUE(holds(stayReasons(reports.clean), "skipped: cookies-to-keep.txt, line 2"))
            << stayReasons(reports.clean);
        EXPECT_TRUE(holds(stayReasons(reports.preview), "skipped"));
        EXPECT_TRUE(reportedHosts(reports.preview).empty());
    }
    EXPECT_EQ(readTestFile(program.wide() + L"\\cookies-to-keep.txt"), "example.com\nnot a host name\n");
}
