// Shell folders redirected onto the user's documents, and paths with a NUL in the registry and in
// profile files: every task keeps the documents to the byte, and says what it refused and why.
#include "engine/run/Cleaner.h"
#include "engine/effects/EffectReport.h"
#include "framework/Utf8.h"
#include "tests/engine/registry/TestKeys.h"
#include "tests/support/FileTree.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/ScratchFolder.h"

#include <iphlpapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kThesisBytes[] = "thesis: every byte counts\r\n\0\xFF";
const std::string kThesis(kThesisBytes, sizeof kThesisBytes - 1);
const std::string kPlan = "plan: chapter one\r\n";

std::wstring folderOf(int csidl) {
    wchar_t path[MAX_PATH] = {};
    EXPECT_TRUE(::SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE)) << csidl;
    return path;
}

// The reasons the clean gave for what it left, "path: reason" one per line.
std::string stayedReasons(const EffectReport& report) {
    std::string reasons;
    for (const OptionEffects& option : report.options())
        for (const EffectItem& item : option.items)
            if (item.staying()) reasons += item.what + ": " + item.stays + "\n";
    return reasons;
}

void setRegistryText(const std::wstring& key, const std::wstring& name, const std::wstring& text) {
    RegKey opened;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                opened.put(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(opened.get(), name.c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(text.data()),
                               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

class FolderGuardTest : public ::testing::Test {
  protected:
    // The user's documents at `folder`, with a thesis and a project folder in them.
    void plantDocuments(const std::wstring& folder) {
        documents_ = folder;
        writeTestFile(documents_ + L"\\thesis.docx", kThesis);
        writeTestFile(documents_ + L"\\Projects\\plan.txt", kPlan);
        personal_ = std::make_unique<RedirectedShellFolder>(L"Personal", documents_);
    }

    void expectDocumentsKept(const std::string& label) {
        EXPECT_EQ(readTestFile(documents_ + L"\\thesis.docx"), kThesis) << label;
        EXPECT_EQ(readTestFile(documents_ + L"\\Projects\\plan.txt"), kPlan) << label;
    }

    std::wstring documents_;
    std::unique_ptr<RedirectedShellFolder> personal_;
};

using Redirections = std::vector<std::unique_ptr<RedirectedShellFolder>>;

Redirections redirected(const std::wstring& name, const std::wstring& folder) {
    Redirections list;
    list.push_back(std::make_unique<RedirectedShellFolder>(name, folder));
    return list;
}

// The IPv4 addresses of this computer's adapters.
std::vector<std::string> ownAddresses() {
    std::vector<std::string> addresses;
    ULONG size = 0;
    if (::GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW) return addresses;
    std::vector<ULONGLONG> buffer(size / sizeof(ULONGLONG) + 1);
    auto* adapters = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    if (::GetAdaptersInfo(adapters, &size) != ERROR_SUCCESS) return addresses;
    for (const IP_ADAPTER_INFO* adapter = adapters; adapter; adapter = adapter->Next)
        for (const IP_ADDR_STRING* address = &adapter->IpAddressList; address; address = address->Next)
            if (std::string(address->IpAddress.String) != "0.0.0.0")
                addresses.push_back(address->IpAddress.String);
    return addresses;
}

} // namespace

TEST_F(FolderGuardTest, NoTaskEmptiesTheDocumentsWhereverAFolderSettingPointsThem) {
    // Outside the temporary folders, which one of the tasks empties.
    const std::wstring home = folderOf(CSIDL_PROFILE) + L"\\qv-guard-home";
    const std::wstring local = folderOf(CSIDL_LOCAL_APPDATA);
    const std::wstring appData = folderOf(CSIDL_APPDATA);
    const std::wstring mozillaProfile = appData + L"\\Mozilla\\Profiles\\qv-guard\\abc.slt";
    const struct {
        const char* label;
        std::wstring documents;
        std::function<Redirections()> arrange;
        CleanStep step;
        const char* refusal; // what the report must say, or nothing when a reader drops the path
    } cases[] = {
        {"Cookies at the documents", home + L"\\Documents",
         [&] { return redirected(L"Cookies", home + L"\\Documents"); }, CleanStep::IeCookies,
         "refused: holds or is a guarded folder"},
        {"Cache above the documents", home + L"\\Documents", [&] { return redirected(L"Cache", home); },
         CleanStep::IeCache, "refused: holds or is a guarded folder"},
        {"History at the documents, spelt in other letters", home + L"\\Documents",
         [&] { return redirected(L"History", home + L"\\DOCUMENTS\\"); }, CleanStep::IeHistory,
         "refused: holds or is a guarded folder"},
        {"Cookies at the documents, a non-ASCII letter in other case", home + L"\\\u00C4rger",
         [&] { return redirected(L"Cookies", home + L"\\\u00E4rger"); }, CleanStep::IeCookies,
         "refused: holds or is a guarded folder"},
        {"the Temp beside History at the documents", home + L"\\Temp",
         [&] {
             makeTestFolders(home + L"\\History");
             return redirected(L"History", home + L"\\History");
         },
         CleanStep::WindowsTempFolders, "refused: holds or is a guarded folder"},
        {"AOL's profiles at the documents", local + L"\\Aol\\UserProfiles", [] { return Redirections(); },
         CleanStep::IeHistory, "refused: holds or is a guarded folder"},
        {"Google Desktop's folder at the documents", local + L"\\Google\\Google Desktop",
         [] { return Redirections(); }, CleanStep::AppsGoogleDesktop,
         "refused: holds or is a guarded folder"},
        {"Maxthon's folder a document, a NUL and more", home + L"\\Documents",
         [&] {
             const wchar_t tail[] = L"\\Documents\\thesis.docx\0x";
             setRegistryText(L"Software\\Maxthon2", L"Folder",
                             home + std::wstring(tail, std::size(tail) - 1));
             return Redirections();
         },
         CleanStep::IeHistory, nullptr},
        {"a prefs.js cache parent that ends in a NUL", home + L"\\Documents",
         [&] {
             std::string prefs = "user_pref(\"browser.cache.disk.parent_directory\", \"" + narrow(home) +
                                 "\\\\Documents\\\\thesis.docx";
             prefs += std::string(1, '\0') + "\");\n";
             writeTestFile(mozillaProfile + L"\\prefs.js", prefs);
             return Redirections();
         },
         CleanStep::MozillaCache, nullptr},
    };
    for (const auto& c : cases) {
        plantDocuments(c.documents);
        {
            const Redirections redirections = c.arrange();
            OptionSet options;
            options.resetToDefaults();
            Cleaner cleaner(options);
            EXPECT_TRUE(cleaner.perform(c.step, nullptr)) << c.label;
            expectDocumentsKept(c.label);
            const std::string reasons = stayedReasons(cleaner.effects().report());
            if (c.refusal) {
                EXPECT_NE(reasons.find(c.refusal), std::string::npos) << c.label << "\n" << reasons;
            }
        }
        personal_.reset();
        wipeKey(HKEY_CURRENT_USER, L"Software\\Maxthon2", kDefaultView);
        removeTestTree(appData + L"\\Mozilla\\Profiles\\qv-guard");
        removeTestTree(local + L"\\Aol");
        removeTestTree(local + L"\\Google\\Google Desktop");
        removeTestTree(home);
    }
}

TEST_F(FolderGuardTest, ShellFoldersInTheirUsualPlacesAreStillEmptied) {
    // The tasks own their folders: the guard lets them empty those, and only those.
    const std::wstring cookies = folderOf(CSIDL_COOKIES);
    const std::wstring recent = folderOf(CSIDL_APPDATA) + L"\\Microsoft\\Windows\\Recent";
    writeTestFile(cookies + L"\\qv-guard\\cookie.txt", "c");
    writeTestFile(recent + L"\\qv-guard.lnk", "l");
    const std::wstring jumpList =
        recent + L"\\AutomaticDestinations\\0123456789abcdef.automaticDestinations-ms";
    const std::wstring thumbnails =
        folderOf(CSIDL_LOCAL_APPDATA) + L"\\Microsoft\\Windows\\Explorer\\thumbcache_qv.db";
    writeTestFile(jumpList, "j");
    writeTestFile(thumbnails, "t");
    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    cleaner.perform(CleanStep::IeCookies, nullptr);
    cleaner.perform(CleanStep::WindowsRecentItems, nullptr);
    EXPECT_TRUE(pathExists(jumpList)) << "the jump lists are not Recent Items'";
    cleaner.perform(CleanStep::WindowsJumpLists, nullptr);
    cleaner.perform(CleanStep::WindowsThumbnailCache, nullptr);
    EXPECT_FALSE(pathExists(cookies + L"\\qv-guard"));
    EXPECT_FALSE(pathExists(recent + L"\\qv-guard.lnk"));
    EXPECT_FALSE(pathExists(jumpList));
    EXPECT_FALSE(pathExists(thumbnails));
    EXPECT_TRUE(pathExists(cookies));
    EXPECT_EQ(stayedReasons(cleaner.effects().report()).find("refused"), std::string::npos)
        << stayedReasons(cleaner.effects().report());
}

TEST_F(FolderGuardTest, EachPrimitiveRefusesSharesOfThisMachineAndSaysWhy) {
    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    cleaner.effects().beginStep(CleanStep::IeCache);
    FolderList list;
    cleaner.clearFolderTree("\\\\localhost\\C$\\users\\someone\\Documents", true);
    cleaner.listSubfoldersRecursive("\\\\127.0.0.1\\c$\\Windows\\System32", list);
    cleaner.removeFilesBySuffix("\\\\?\\UNC\\127.0.0.1\\Users\\someone", ".dat", true);
    cleaner.removeFilesByPrefix("\\\\.\\C:\\Users", "a", 1, true);
    cleaner.listFiles("C:\\", list);
    cleaner.listSubfolders("\\\\server\\share", list);
    cleaner.removeNumberedSignonFiles(narrow(folderOf(CSIDL_PROFILE)));
    cleaner.removeFileInFolders("x.dat", {narrow(folderOf(CSIDL_WINDOWS)) + "\\System32\\drivers"});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(stayedReasons(cleaner.effects().report()),
              "\\\\localhost\\C$\\users\\someone\\Documents: refused: a loopback or administrative share\n"
              "\\\\127.0.0.1\\c$\\Windows\\System32: refused: a loopback or administrative share\n"
              "\\\\?\\UNC\\127.0.0.1\\Users\\someone: refused: a loopback or administrative share\n"
              "\\\\.\\C:\\Users: refused: a device path\n"
              "C:\\: refused: a drive's root\n"
              "\\\\server\\share: refused: a network share's root\n" +
                  narrow(folderOf(CSIDL_PROFILE)) + ": refused: holds or is a guarded folder (" +
                  narrow(folderOf(CSIDL_PROFILE)) + ")\n" + narrow(folderOf(CSIDL_WINDOWS)) +
                  "\\System32\\drivers: refused: inside Windows\n");
}

TEST_F(FolderGuardTest, AProfilesIniPathWithANulStartsAndCleansWithoutACrash) {
    // Windows reads "Profiles\abc.default" + NUL + "\*.*" as the profile folder itself, which
    // then lists itself as its own subfolder without end.
    const std::wstring firefox = folderOf(CSIDL_APPDATA) + L"\\Mozilla\\Firefox";
    const std::wstring profile = firefox + L"\\Profiles\\abc.default";
    const char ini[] =
        "[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=default\r\nIsRelative=1\r\n"
        "Path=Profiles/abc.default\0\r\nDefault=1\r\n";
    writeTestFile(firefox + L"\\profiles.ini", std::string(ini, sizeof ini - 1));
    writeTestFile(profile + L"\\cookies.sqlite", "cookies");
    writeTestFile(profile + L"\\cache2\\entries\\E1", "cached");
    plantDocuments(folderOf(CSIDL_PROFILE) + L"\\qv-guard-home\\Documents");

    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    for (CleanStep step : {CleanStep::FirefoxHistory, CleanStep::FirefoxCache, CleanStep::FirefoxCookies,
                           CleanStep::FirefoxPasswords, CleanStep::FirefoxDownloads})
        EXPECT_TRUE(cleaner.perform(step, nullptr));

    EXPECT_FALSE(pathExists(profile + L"\\cookies.sqlite"));
    EXPECT_FALSE(pathExists(profile + L"\\cache2\\entries\\E1"));
    EXPECT_TRUE(pathExists(profile));
    expectDocumentsKept("profiles.ini with a NUL");
    personal_.reset();
    removeTestTree(folderOf(CSIDL_PROFILE) + L"\\qv-guard-home");
    removeTestTree(firefox);
}

TEST_F(FolderGuardTest, ARedirectionBetweenTwoStepsOfOneRunIsHonoured) {
    // The guard is read once per run: the first step reads it with the documents in one place,
    // the second runs after they and Cookies were moved onto another.
    const std::wstring home = folderOf(CSIDL_PROFILE) + L"\\qv-guard-home";
    const std::wstring cookies = folderOf(CSIDL_COOKIES);
    plantDocuments(home + L"\\Documents");
    writeTestFile(cookies + L"\\qv-guard\\cookie.txt", "c");
    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    cleaner.beginRun();
    cleaner.perform(CleanStep::IeCookies, nullptr);
    EXPECT_FALSE(pathExists(cookies + L"\\qv-guard\\cookie.txt"));
    EXPECT_EQ(stayedReasons(cleaner.effects().report()).find("refused"), std::string::npos);

    const std::wstring moved = home + L"\\Moved";
    writeTestFile(moved + L"\\thesis.docx", kThesis);
    {
        RedirectedShellFolder personal(L"Personal", moved);
        RedirectedShellFolder redirectedCookies(L"Cookies", moved);
        cleaner.perform(CleanStep::IeCookies, nullptr);
        EXPECT_EQ(readTestFile(moved + L"\\thesis.docx"), kThesis);
        EXPECT_NE(stayedReasons(cleaner.effects().report()).find("refused: holds or is a guarded folder"),
                  std::string::npos)
            << stayedReasons(cleaner.effects().report());
    }
    expectDocumentsKept("the documents");
    personal_.reset();
    removeTestTree(home);
}

TEST_F(FolderGuardTest, TheProfileThroughAShareOfThisComputersOwnAddressIsRefused) {
    const std::vector<std::string> addresses = ownAddresses();
    if (addresses.empty()) GTEST_SKIP() << "no network adapter with an address";
    const std::string profile = narrow(folderOf(CSIDL_PROFILE));
    const std::string user = profile.substr(profile.rfind('\\') + 1);
    plantDocuments(folderOf(CSIDL_PROFILE) + L"\\qv-guard-home\\Documents");
    OptionSet options;
    options.resetToDefaults();
    Cleaner cleaner(options);
    cleaner.effects().beginStep(CleanStep::IeCookies);
    std::string expected;
    for (const std::string& address : addresses)
        for (const std::string& share :
             {"\\\\" + address + "\\users\\" + user + "\\qv-guard-home",
              "\\\\" + address + "\\c$\\users\\" + user + "\\qv-guard-home\\Documents"}) {
            cleaner.clearFolderTree(share, true, CSIDL_COOKIES);
            expected += share + ": refused: a loopback or administrative share\n";
        }
    EXPECT_EQ(stayedReasons(cleaner.effects().report()), expected);
    expectDocumentsKept("shares of this computer's addresses");
    personal_.reset();
    removeTestTree(folderOf(CSIDL_PROFILE) + L"\\qv-guard-home");
}
