#include "options/SettingsCodec.h"
#include "options/ChromiumBrowsers.h"
#include "options/SettingsFile.h"
#include "framework/Utf8.h"
#include "tests/support/BoxAnswerer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each box blocks the call that shows it, so once the call has returned every box has been shown;
// the watcher records the last one as soon as it has closed.
std::vector<std::string> boxTexts(BoxAnswerer& answerer, std::size_t expected) {
    answerer.waitFor(expected);
    std::vector<std::string> texts;
    for (const SeenBox& box : answerer.seen())
        texts.push_back(box.caption + "|" + box.text);
    return texts;
}

// A program folder of its own per test, removed afterwards.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override { makeFolder(u8"QvSettings"); }
    void TearDown() override { removeTree(widen(folder_)); }

    void makeFolder(const std::string& leaf) {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        std::wstring path = std::wstring(temp) + widen(leaf) + L"-" +
                            std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            widen(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ::CreateDirectoryW(path.c_str(), nullptr);
        folder_ = narrow(path);
        options.programFolder = folder_;
    }

    std::wstring settingsPath() const { return widen(settingsFilePath(options)); }

    void writeFile(const Bytes& bytes) {
        std::ofstream out(settingsPath().c_str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes readFile() const {
        std::ifstream in(settingsPath().c_str(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::wstring& path) const {
        return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    static void removeTree(const std::wstring& path) {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = data.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring child = path + L"\\" + name;
                ::SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    removeTree(child);
                else
                    ::DeleteFileW(child.c_str());
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(path.c_str());
    }

    // Loads with a box watcher that presses Ok; gives "caption|text" of the boxes shown.
    std::vector<std::string> loadAndAnswer(bool& loaded, std::size_t expectedBoxes) {
        BoxAnswerer answerer(Answer::button, IDOK);
        loaded = loadSettings(options);
        return boxTexts(answerer, expectedBoxes);
    }

    // Every option back at its default, the run state included.
    void expectDefaults() {
        OptionSet defaults;
        defaults.resetToDefaults();
        EXPECT_EQ(encodeSettings(defaults), encodeSettings(options));
        ASSERT_EQ(1u, options.shredMethods.size());
    }

    OptionSet options;
    std::string folder_;
};

Bytes customFile() {
    OptionSet o;
    o.resetToDefaults();
    o.windows.clipboard = 1;
    o.browser.cache = 0xFBF; // Edge, Brave and Vivaldi included
    o.browser.history = findChromiumBrowser("vivaldi")->bit;
    o.general.splitterPosition = 260;
    o.reserved1 = 0xCAFEF00D;
    o.reserved2 = 77;
    o.settings.passwordHash = std::string(64, 'E');
    return encodeSettings(o);
}

TEST_F(SettingsFile, MissingFileGivesDefaultsSilentlyAndCreatesNothing) {
    options.windows.clipboard = 1;
    bool loaded = true;
    EXPECT_TRUE(loadAndAnswer(loaded, 0).empty());
    EXPECT_FALSE(loaded);
    expectDefaults();
    EXPECT_FALSE(exists(settingsPath()));
}

TEST_F(SettingsFile, SaveThenLoadReproducesTheFileByteForByte) {
    const Bytes file = customFile();
    writeFile(file);
    bool loaded = false;
    EXPECT_TRUE(loadAndAnswer(loaded, 0).empty());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(0xCAFEF00Du, options.reserved1);
    EXPECT_EQ(0xFBFu, options.browser.cache);
    EXPECT_EQ(static_cast<std::uint32_t>(findChromiumBrowser("vivaldi")->bit), options.browser.history);
    EXPECT_EQ(1, options.windows.clipboard);

    ::DeleteFileW(settingsPath().c_str());
    BoxAnswerer answerer(Answer::button, IDOK);
    ASSERT_TRUE(saveSettings(options));
    EXPECT_TRUE(boxTexts(answerer, 0).empty());
    EXPECT_EQ(file, readFile());
    EXPECT_EQ(263u, readFile().size());
    EXPECT_FALSE(exists(settingsPath() + L".tmp"));

    options.settings.passwordHash.clear();
    ASSERT_TRUE(saveSettings(options));
    EXPECT_EQ(199u, readFile().size());
}

TEST_F(SettingsFile, LoadResetsTheRunStateButKeepsTheProgramFolder) {
    writeFile(customFile());
    options.stopRequested = 1;
    options.cleanInProgress = 1;
    bool loaded = false;
    loadAndAnswer(loaded, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(0, options.stopRequested);
    EXPECT_EQ(0, options.cleanInProgress);
    EXPECT_EQ(folder_, options.programFolder);
    EXPECT_EQ(1u, options.shredMethods.size());
}

// Files that are not a settings file of this version: one box, the defaults, the file untouched.
TEST_F(SettingsFile, MalformedFilesGiveOneBoxAndTheDefaults) {
    Bytes otherVersion = customFile();
    otherVersion[40] = '8';
    Bytes truncated = customFile();
    truncated.resize(200);
    Bytes hugePassword = customFile();
    hugePassword[69] = hugePassword[70] = hugePassword[71] = hugePassword[72] = 0xFF;
    Bytes random(188);
    std::mt19937 generator(42);
    for (auto& b : random)
        b = static_cast<std::uint8_t>(generator());

    const std::pair<const char*, Bytes> cases[] = {
        {"other version", otherVersion},
        {"truncated", truncated},
        {"password longer than the file", hugePassword},
        {"random bytes", random},
        {"empty", Bytes()},
    };
    for (const auto& c : cases) {
        // No SCOPED_TRACE here: with the box watcher's thread it crashes the emulated 32-bit run.
        writeFile(c.second);
        options.windows.clipboard = 1;
        bool loaded = true;
        const std::vector<std::string> boxes = loadAndAnswer(loaded, 1);
        EXPECT_EQ(std::vector<std::string>{"Error|Wrong settings.dat"}, boxes) << c.first;
        EXPECT_FALSE(loaded) << c.first;
        expectDefaults();
        EXPECT_EQ(c.second, readFile()) << c.first;
    }
}

TEST_F(SettingsFile, UnopenableFilesGiveTheFileErrorBoxAndTheDefaults) {
    // A folder in the place of the file.
    ::CreateDirectoryW(settingsPath().c_str(), nullptr);
    bool loaded = true;
    EXPECT_EQ(std::vector<std::string>{"Error|File open error 5"}, loadAndAnswer(loaded, 1));
    EXPECT_FALSE(loaded);
    expectDefaults();
    ::RemoveDirectoryW(settingsPath().c_str());

    // A file another program holds open without sharing.
    writeFile(customFile());
    HANDLE locked = ::CreateFileW(settingsPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    EXPECT_EQ(std::vector<std::string>{"Error|File open error 11"}, loadAndAnswer(loaded, 1));
    EXPECT_FALSE(loaded);
    expectDefaults();
    ::CloseHandle(locked);
}

TEST_F(SettingsFile, FailedSaveShowsOneBoxAndKeepsTheOldFile) {
    const Bytes old = customFile();
    options.resetToDefaults();
    options.windows.recycleBin = 1;

    struct Case {
        const char* what;
        std::function<void()> arrange, undo;
        const char* box;
    };
    const std::wstring path = settingsPath();
    const Case cases[] = {
        {"read-only settings.dat", [&] { ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY); },
         [&] { ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); }, "Error|File open error 5"},
        {"temporary file cannot be made", [&] { ::CreateDirectoryW((path + L".tmp").c_str(), nullptr); },
         [&] { ::RemoveDirectoryW((path + L".tmp").c_str()); }, "Error|File open error 5"},
    };
    for (const Case& c : cases) {
        writeFile(old);
        c.arrange();
        BoxAnswerer answerer(Answer::button, IDOK);
        EXPECT_FALSE(saveSettings(options));
        EXPECT_EQ(std::vector<std::string>{c.box}, boxTexts(answerer, 1)) << c.what;
        c.undo();
        EXPECT_EQ(old, readFile()) << c.what;
        EXPECT_EQ(1, options.windows.recycleBin) << c.what << ": the options in memory stay as they were";
    }
    EXPECT_FALSE(exists(path + L".tmp")) << "no temporary file is left behind";
}

TEST_F(SettingsFile, SaveIntoAMissingFolderFailsWithBadPath) {
    options.programFolder = folder_ + "\\gone";
    BoxAnswerer answerer(Answer::button, IDOK);
    EXPECT_FALSE(saveSettings(options));
    EXPECT_EQ(std::vector<std::string>{"Error|File open error 3"}, boxTexts(answerer, 1));
}

TEST_F(SettingsFile, WorksInAFolderWithANonAsciiName) {
    TearDown();
    makeFolder(u8"Quill\u00F6n-\u0394\u0436");
    options.resetToDefaults();
    options.apps.skypeCalls = 1;
    ASSERT_TRUE(saveSettings(options));
    EXPECT_EQ(199u, readFile().size());
    OptionSet reloaded;
    reloaded.programFolder = options.programFolder;
    ASSERT_TRUE(loadSettings(reloaded));
    EXPECT_EQ(1, reloaded.apps.skypeCalls);
}

} // namespace
