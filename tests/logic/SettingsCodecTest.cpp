#include "options/ChromiumBrowsers.h"
#include "options/FirefoxBrowsers.h"
#include "options/OptionSet.h"
#include "options/SettingsCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t wordAt(const Bytes& b, std::size_t offset) {
    return b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) | (std::uint32_t(b[offset + 3]) << 24);
}
void putWord(Bytes& b, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes defaultsFile() {
    OptionSet options;
    options.resetToDefaults();
    return encodeSettings(options);
}

// Every field of the file: its offset (without a password), width and where it lands.
struct Field {
    std::size_t offset;
    int width;
    std::function<std::uint32_t(const OptionSet&)> read;
};

const std::vector<Field>& layout() {
    static const std::vector<Field> fields = {
        {42, 4, [](const OptionSet& o) { return o.general.windowLeft; }},
        {46, 4, [](const OptionSet& o) { return o.general.windowTop; }},
        {50, 4, [](const OptionSet& o) { return o.general.windowWidth; }},
        {54, 4, [](const OptionSet& o) { return o.general.windowHeight; }},
        {58, 4, [](const OptionSet& o) { return o.general.windowShow; }},
        {62, 4, [](const OptionSet& o) { return std::uint32_t(o.general.splitterPosition); }},
        {66, 1, [](const OptionSet& o) { return std::uint32_t(o.settings.autoRun); }},
        {67, 1, [](const OptionSet& o) { return std::uint32_t(o.settings.invisibleMode); }},
        {68, 1, [](const OptionSet& o) { return std::uint32_t(o.settings.passwordProtect); }},
        {73, 1, [](const OptionSet& o) { return std::uint32_t(o.settings.clearOnExit); }},
        {74, 1, [](const OptionSet& o) { return std::uint32_t(o.settings.clearOnStart); }},
        {75, 1, [](const OptionSet& o) { return std::uint32_t(o.settings.clearClipboardCtrlV); }},
        {76, 1, [](const OptionSet& o) { return std::uint32_t(o.settings.clearClipboardShiftIns); }},
        {77, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.recycleBin); }},
        {78, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.recentDocuments); }},
        {79, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.recentItems); }},
        {80, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.clipboard); }},
        {81, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.tempFolders); }},
        {82, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.pageFileAtShutdown); }},
        {83, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.toolbarSearch); }},
        {84, 4, [](const OptionSet& o) { return o.browser.history; }},
        {88, 4, [](const OptionSet& o) { return o.browser.bookmarks; }},
        {92, 4, [](const OptionSet& o) { return o.browser.cache; }},
        {96, 4, [](const OptionSet& o) { return o.browser.cookies; }},
        {100, 4, [](const OptionSet& o) { return o.browser.passwords; }},
        {104, 4, [](const OptionSet& o) { return o.browser.downloads; }},
        {108, 4, [](const OptionSet& o) { return o.browser.purge; }},
        {112, 4, [](const OptionSet& o) { return o.reserved1; }},
        {116, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.runHistory); }},
        {117, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.searchFiles); }},
        {118, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.searchComputers); }},
        {119, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.userAssist); }},
        {120, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.streams); }},
        {121, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.openSaveMru); }},
        {122, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.officeMru); }},
        {123, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.mediaPlayer); }},
        {124, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.googleDesktop); }},
        {125, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.skypeCalls); }},
        {126, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.skypeChats); }},
        {127, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.skypePurge); }},
        {128, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.acrobatReaderRecent); }},
        {129, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.acrobatRecent); }},
        {130, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.acrobatHistory); }},
        {131, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.acrobatCollections); }},
        {132, 1, [](const OptionSet& o) { return std::uint32_t(o.ie.compatCacheIndexDat); }},
        {133, 1, [](const OptionSet& o) { return std::uint32_t(o.ie.privacIEIndexDat); }},
        {134, 1, [](const OptionSet& o) { return std::uint32_t(o.ie.mostPopularSites); }},
        {135, 1, [](const OptionSet& o) { return std::uint32_t(o.ie.lastSession); }},
        {136, 1, [](const OptionSet& o) { return std::uint32_t(o.shredder.shred); }},
        {137, 1, [](const OptionSet& o) { return std::uint32_t(o.shredder.showProgress); }},
        {138, 4, [](const OptionSet& o) { return o.general.treeState; }},
        {142, 4, [](const OptionSet& o) { return o.reserved2; }},
        {146, 4, [](const OptionSet& o) { return o.settings.hotKeyClear; }},
        {150, 4, [](const OptionSet& o) { return o.settings.hotKeyMinimizeAll; }},
        {154, 4, [](const OptionSet& o) { return o.settings.hotKeyCloseBrowsers; }},
        {158, 4, [](const OptionSet& o) { return o.settings.hotKeyCloseAndClear; }},
        {162, 4, [](const OptionSet& o) { return o.settings.hotKeyHideBrowsers; }},
        {166, 4, [](const OptionSet& o) { return o.settings.hotKeyShowBrowsers; }},
        {170, 4, [](const OptionSet& o) { return o.ie.maxIndexDatSize; }},
        {174, 1, [](const OptionSet& o) { return std::uint32_t(o.opera.speedDial); }},
        {175, 1, [](const OptionSet& o) { return std::uint32_t(o.settings.scheduleEnabled); }},
        {176, 4, [](const OptionSet& o) { return o.settings.scheduleHours; }},
        {180, 4, [](const OptionSet& o) { return o.settings.scheduleMinutes; }},
        {184, 1, [](const OptionSet& o) { return std::uint32_t(o.general.askCloseBrowser); }},
        {185, 1, [](const OptionSet& o) { return std::uint32_t(o.general.confirmAfterClear); }},
        {186, 1, [](const OptionSet& o) { return std::uint32_t(o.general.clearOnBrowserClose); }},
        {187, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.skypeOnQuit); }},
        {188, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.jumpLists); }},
        {189, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.thumbnailCache); }},
        {190, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.explorerSearch); }},
        {191, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.errorReports); }},
        {192, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.folderViews); }},
        {193, 1, [](const OptionSet& o) { return std::uint32_t(o.windows.timeline); }},
        {194, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.sevenZip); }},
        {195, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.winRar); }},
        {196, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.remoteDesktop); }},
        {197, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.vlc); }},
        {198, 1, [](const OptionSet& o) { return std::uint32_t(o.apps.notepadPlusPlus); }},
    };
    return fields;
}

// A file in which every field holds a value no other field holds; the password shifts the rest.
Bytes distinctFile(const std::string& password) {
    const std::size_t n = password.size();
    Bytes b(kSettingsSizeWithoutPassword + n, 0);
    std::memcpy(b.data(), kSettingsHeader, sizeof kSettingsHeader);
    std::uint32_t next = 1;
    for (const Field& f : layout()) {
        const std::size_t at = f.offset < 73 ? f.offset : f.offset + n;
        if (f.width == 1)
            b[at] = static_cast<std::uint8_t>(next);
        else
            putWord(b, at, 0x01000000u * next + 1000 + next); // keeps the splitter above its minimum
        ++next;
    }
    putWord(b, 69, static_cast<std::uint32_t>(n));
    std::memcpy(b.data() + 73, password.data(), n);
    return b;
}

void expectEveryFieldRead(const Bytes& file, std::size_t passwordLength, const OptionSet& options) {
    for (const Field& f : layout()) {
        const std::size_t at = f.offset < 73 ? f.offset : f.offset + passwordLength;
        const std::uint32_t inFile = f.width == 1 ? file[at] : wordAt(file, at);
        EXPECT_EQ(inFile, f.read(options)) << "field at offset " << f.offset;
    }
}

TEST(SettingsCodec, EveryFieldIsReadFromItsOffsetAndWrittenBackUnchanged) {
    for (const std::string& password : {std::string(), std::string(64, 'A')}) {
        const Bytes file = distinctFile(password);
        OptionSet options;
        options.resetToDefaults();
        ASSERT_EQ(SettingsDecodeResult::ok, decodeSettings(file.data(), file.size(), options));
        expectEveryFieldRead(file, password.size(), options);
        EXPECT_EQ(password, options.settings.passwordHash);
        EXPECT_EQ(file, encodeSettings(options)) << "password length " << password.size();
    }
}

TEST(SettingsCodec, FileSizesWithAndWithoutPassword) {
    OptionSet options;
    options.resetToDefaults();
    EXPECT_EQ(199u, encodeSettings(options).size());
    options.settings.passwordHash = std::string(64, 'F');
    const Bytes withPassword = encodeSettings(options);
    EXPECT_EQ(263u, withPassword.size());
    EXPECT_EQ(64u, wordAt(withPassword, 69));
}

TEST(SettingsCodec, DefaultsFileHoldsTheDefaults) {
    const Bytes file = defaultsFile();
    EXPECT_EQ(0, std::memcmp(file.data(), kSettingsHeader, 42));
    EXPECT_EQ(0, file[41]);
    EXPECT_EQ(20u, wordAt(file, 42));
    EXPECT_EQ(650u, wordAt(file, 50));
    EXPECT_EQ(180u, wordAt(file, 62));
    EXPECT_EQ(0u, wordAt(file, 69));
    EXPECT_EQ(('C' << 16) + 3u, wordAt(file, 146));
    EXPECT_EQ(10u, wordAt(file, 170));
    EXPECT_EQ(1u, wordAt(file, 176));
    EXPECT_EQ(1, file[184]);
    EXPECT_EQ(1, file[185]);
}

TEST(SettingsCodec, NonzeroFlagBytesAndReservedValuesSurvive) {
    Bytes file = defaultsFile();
    file[77] = 0x7F;                // windows.recycleBin
    putWord(file, 112, 0xDEADBEEF); // reserved value 1
    putWord(file, 142, 0x12345678); // reserved value 2
    putWord(file, 84, 0x200);       // a bit no browser uses
    OptionSet options;
    ASSERT_EQ(SettingsDecodeResult::ok, decodeSettings(file.data(), file.size(), options));
    EXPECT_EQ(0x7F, options.windows.recycleBin);
    EXPECT_EQ(file, encodeSettings(options));
}

TEST(SettingsCodec, SplitterBelowItsMinimumIsRaised) {
    const struct {
        std::int32_t stored, loaded;
    } cases[] = {{0, 180}, {-5, 180}, {179, 180}, {180, 180}, {500, 500}};
    for (const auto& c : cases) {
        Bytes file = defaultsFile();
        putWord(file, 62, static_cast<std::uint32_t>(c.stored));
        OptionSet options;
        ASSERT_EQ(SettingsDecodeResult::ok, decodeSettings(file.data(), file.size(), options));
        EXPECT_EQ(c.loaded, options.general.splitterPosition) << c.stored;
    }
}

TEST(SettingsCodec, AnyDifferenceInTheHeaderIsRejected) {
    const Bytes good = defaultsFile();
    std::vector<Bytes> bad;
    for (std::size_t at : {std::size_t(0), std::size_t(16), std::size_t(40), std::size_t(41)}) {
        Bytes b = good;
        b[at] = at == 41 ? '8' : static_cast<std::uint8_t>(b[at] ^ 0x20);
        bad.push_back(b);
    }
    bad.push_back(Bytes());
    bad.push_back(Bytes(good.begin(), good.begin() + 20));
    for (const Bytes& b : bad) {
        OptionSet options;
        EXPECT_EQ(SettingsDecodeResult::wrongHeader, decodeSettings(b.data(), b.size(), options));
    }
}

TEST(SettingsCodec, ShortFilesAndOversizedPasswordLengthsAreTruncated) {
    const Bytes good = defaultsFile();
    for (std::size_t size = 41; size < kSettingsRequiredSizeWithoutPassword; ++size) {
        OptionSet options;
        EXPECT_EQ(SettingsDecodeResult::truncated, decodeSettings(good.data(), size, options)) << size;
    }
    for (std::uint32_t length : {0xFFFFFFFFu, 0x7FFFFFFFu, 116u, 117u}) {
        Bytes b = good;
        putWord(b, 69, length); // 116 bytes follow the length field in a file without password
        OptionSet options;
        const SettingsDecodeResult result = decodeSettings(b.data(), b.size(), options);
        EXPECT_EQ(SettingsDecodeResult::truncated, result) << length;
        EXPECT_LE(options.settings.passwordHash.size(), b.size()) << length;
    }
}

// A file written before the options that follow the required fields, or by a copy that knew only
// some of them, opens with the others off and every older field as it was.
TEST(SettingsCodec, OptionsAFileEndsBeforeAreOff) {
    const std::vector<Field>& fields = layout();
    for (const std::string& password : {std::string(), std::string(64, 'A')}) {
        const Bytes full = distinctFile(password);
        for (std::size_t end = kSettingsRequiredSizeWithoutPassword; end <= kSettingsSizeWithoutPassword;
             ++end) {
            const Bytes file(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(end + password.size()));
            OptionSet options;
            options.resetToDefaults();
            options.windows.jumpLists = options.windows.thumbnailCache = options.windows.explorerSearch = 1;
            options.windows.errorReports = options.windows.folderViews = options.windows.timeline = 1;
            options.apps.sevenZip = options.apps.winRar = options.apps.remoteDesktop = options.apps.vlc = 1;
            options.apps.notepadPlusPlus = 1;
            ASSERT_EQ(SettingsDecodeResult::ok, decodeSettings(file.data(), file.size(), options)) << end;
            for (const Field& f : fields) {
                const std::size_t at = f.offset < 73 ? f.offset : f.offset + password.size();
                const std::uint32_t expected =
                    f.offset < end ? (f.width == 1 ? file[at] : wordAt(file, at)) : 0;
                EXPECT_EQ(expected, f.read(options))
                    << "field at offset " << f.offset << ", file ends at " << end;
            }
        }
    }
}

TEST(SettingsCodec, BytesAfterTheLastFieldAreIgnored) {
    Bytes file = defaultsFile();
    const Bytes saved = file;
    file.push_back(0xAB);
    OptionSet options;
    ASSERT_EQ(SettingsDecodeResult::ok, decodeSettings(file.data(), file.size(), options));
    EXPECT_EQ(saved, encodeSettings(options));
}

} // namespace

// The browsers added after Vivaldi took free high bits of the category words: a file written by
// the version before them, whatever it ticked (every bit it knew, 0xFFF), loads with each of them
// off, and with every browser it knew as it was.
TEST(SettingsCodec, AFileOfThePreviousVersionLoadsWithTheLaterBrowsersOff) {
    const std::uint32_t kPreviousBits = 0xFFF;
    OptionSet written;
    written.resetToDefaults();
    for (std::uint32_t* word : {&written.browser.history, &written.browser.bookmarks, &written.browser.cache,
                                &written.browser.cookies, &written.browser.passwords,
                                &written.browser.downloads, &written.browser.purge})
        *word = kPreviousBits;
    const std::vector<std::uint8_t> file = encodeSettings(written);
    OptionSet loaded;
    ASSERT_EQ(SettingsDecodeResult::ok, decodeSettings(file.data(), file.size(), loaded));
    std::vector<std::pair<const char*, std::uint32_t>> later;
    for (int row = 4; row < kChromiumBrowserCount; ++row)
        later.push_back({kChromiumBrowsers[row].scope, kChromiumBrowsers[row].bit});
    for (int row = 1; row < kFirefoxBrowserCount; ++row)
        later.push_back({kFirefoxBrowsers[row].scope, kFirefoxBrowsers[row].bit});
    ASSERT_FALSE(later.empty());
    for (const auto& [scope, bit] : later)
        for (std::uint32_t word :
             {loaded.browser.history, loaded.browser.bookmarks, loaded.browser.cache, loaded.browser.cookies,
              loaded.browser.passwords, loaded.browser.downloads, loaded.browser.purge})
            EXPECT_EQ(0u, word & bit) << scope;
    EXPECT_EQ(kPreviousBits, loaded.browser.history);
    EXPECT_EQ(std::string("vivaldi"), kChromiumBrowsers[3].scope) << "the last row of the previous version";
}
