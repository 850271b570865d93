// IE's Cookies folder pointed at the user's documents, the profile, a drive's root and this
// program's folder, spelled through a junction in a parent, a second drive letter, links and a
// share of this computer's own address (the links are made by make-guard-links.sh): each run of
// `/clean /select ie.cookies` refuses, says so, exits with 2 and keeps every byte; the Cookies
// folder in its usual place and on a second drive of the user's choice is still emptied.
#include "tests/app/ShellFixture.h"
#include "tests/support/FileTree.h"
#include "tests/support/RedirectedShellFolder.h"
#include "tests/support/ScratchFolder.h"

#include "engine/platform/SpecialFolders.h"
#include "framework/Utf8.h"

#include <windows.h>
#include <iphlpapi.h>
#include <shlobj.h>

#include <memory>
#include <optional>

namespace {

const char kThesisBytes[] = "thesis: every byte counts\r\n\0\xFF";
const std::string kThesis(kThesisBytes, sizeof kThesisBytes - 1);
const std::string kNotes = "notes\r\n";
const std::string kDeep = "deep below\r\n";

std::wstring profile() {
    return widen(specialFolderPath(CSIDL_PROFILE));
}

std::wstring userName() {
    const std::wstring folder = profile();
    return folder.substr(folder.rfind(L'\\') + 1);
}

// An IPv4 address of one of this computer's adapters, or nothing when it has none.
std::optional<std::wstring> ownAddress() {
    ULONG size = 0;
    if (::GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW) return std::nullopt;
    std::vector<ULONGLONG> buffer(size / sizeof(ULONGLONG) + 1);
    auto* adapters = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    if (::GetAdaptersInfo(adapters, &size) != ERROR_SUCCESS) return std::nullopt;
    for (const IP_ADAPTER_INFO* adapter = adapters; adapter; adapter = adapter->Next) {
        const std::string address = adapter->IpAddressList.IpAddress.String;
        if (!address.empty() && address != "0.0.0.0") return widen(address);
    }
    return std::nullopt;
}

// Files of the user's that no clean may touch, in `folder` and a folder below it.
void plantPrecious(const std::wstring& folder) {
    writeTestFile(folder + L"\\thesis.docx", kThesis);
    writeTestFile(folder + L"\\notes.txt", kNotes);
    writeTestFile(folder + L"\\sub\\deep.txt", kDeep);
}

void expectPreciousKept(const std::wstring& folder, const std::string& label) {
    EXPECT_EQ(readTestFile(folder + L"\\thesis.docx"), kThesis) << label;
    EXPECT_EQ(readTestFile(folder + L"\\notes.txt"), kNotes) << label;
    EXPECT_EQ(readTestFile(folder + L"\\sub\\deep.txt"), kDeep) << label;
}

void removePrecious(const std::wstring& folder) {
    for (const wchar_t* name : {L"\\thesis.docx", L"\\notes.txt", L"\\sub\\deep.txt"})
        ::DeleteFileW((folder + name).c_str());
    ::RemoveDirectoryW((folder + L"\\sub").c_str());
}

class GuardedFolders : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A real folder, as on Windows: Wine links the documents to the Unix home.
        makeTestFolders(documents);
        personal = std::make_unique<RedirectedShellFolder>(L"Personal", documents);
        plantPrecious(documents);
        selectNothing(options);
        options.general.confirmAfterClear = 0;
        program.writeSettings(options);
    }
    void TearDown() override {
        personal.reset();
        removeTestTree(documents);
        removeTestTree(L"E:\\Cookies");
        removePrecious(L"E:");
    }

    CommandRun cleanCookies() {
        return program.runCommand(L"/clean /select ie.cookies /report clean.txt", reports.wide());
    }
    std::string report() const { return readTestFile(reports.wide() + L"\\clean.txt"); }

    const std::wstring documents = profile() + L"\\qv-documents";
    std::unique_ptr<RedirectedShellFolder> personal;
    ScratchFolder reports;
};

} // namespace

TEST_F(GuardedFolders, EverySpellingOfTheUsersFoldersIsRefusedAndKeepsEveryByte) {
    const std::wstring links = L"C:\\qv-guard-links";
    const std::wstring programData = program.folder() + L"\\Data";
    plantPrecious(L"E:");
    plantPrecious(program.folder());
    plantPrecious(programData);
    const std::string settings = readTestFile(program.settingsPath());
    const std::string hook = readTestFile(program.folder() + L"\\hook.dll");
    struct Case {
        std::wstring cookies;  // where the Cookies folder is pointed
        std::wstring precious; // the folder whose files must keep every byte
        const char* refusal;
    };
    std::vector<Case> cases = {
        {L"C:\\Documents and Settings\\" + userName() + L"\\qv-documents", documents,
         "refused: holds or is a guarded folder"},
        {L"D:\\qv-documents", documents, "refused: holds or is a guarded folder"},
        {links + L"\\profile\\qv-documents", documents, "refused: holds or is a guarded folder"},
        {links + L"\\documents", documents, "refused: holds or is a guarded folder"},
        // Wine places a folder on the drive whose folder holds it most closely: with D: there, the
        // profile is D:'s root, and refused as a root or as a guarded folder alike.
        {links + L"\\profile", documents, "refused: "},
        {links + L"\\second-root", L"E:", "refused: a drive's root"},
        {program.folder(), program.folder(), "refused: holds or is a guarded folder"},
        {programData, programData, "refused: inside this program's folder"},
    };
    if (const std::optional<std::wstring> address = ownAddress()) {
        cases.push_back({L"\\\\" + *address + L"\\c$\\users\\" + userName() + L"\\qv-documents", documents,
                         "refused: a loopback or administrative share"});
        cases.push_back({L"\\\\" + *address + L"\\users\\" + userName(), documents,
                         "refused: a loopback or administrative share"});
    }
    for (const Case& c : cases) {
        const std::string label = narrow(c.cookies);
        RedirectedShellFolder cookies(L"Cookies", c.cookies);
        const CommandRun run = cleanCookies();
        EXPECT_TRUE(run.ended) << label;
        EXPECT_EQ(run.exitCode, 2u) << label << "\n" << report();
        EXPECT_NE(report().find(c.refusal), std::string::npos) << label << "\n" << report();
        expectPreciousKept(c.precious, label);
    }
    expectPreciousKept(documents, "the documents");
    EXPECT_EQ(readTestFile(program.settingsPath()), settings);
    EXPECT_EQ(readTestFile(program.folder() + L"\\hook.dll"), hook);
}

TEST_F(GuardedFolders, TheCookiesFolderInItsPlaceOrOnASecondDriveIsStillEmptied) {
    const std::wstring usual = widen(specialFolderPath(CSIDL_COOKIES));
    ASSERT_FALSE(usual.empty());
    writeTestFile(usual + L"\\qv-guard\\cookie.txt", "a cookie");
    const CommandRun inPlace = cleanCookies();
    EXPECT_EQ(inPlace.exitCode, 0u) << report();
    EXPECT_FALSE(pathExists(usual + L"\\qv-guard\\cookie.txt"));

    writeTestFile(L"E:\\Cookies\\me@site.txt", "a cookie");
    {
        RedirectedShellFolder cookies(L"Cookies", L"E:\\Cookies");
        const CommandRun onSecondDrive = cleanCookies();
        EXPECT_EQ(onSecondDrive.exitCode, 0u) << report();
        EXPECT_FALSE(pathExists(L"E:\\Cookies\\me@site.txt"));
    }
    expectPreciousKept(documents, "the documents");
}
