#include "tests/cleaners/others/BrowserFixture.h"

#include "framework/Utf8.h"
#include "options/ChromiumBrowsers.h"
#include "tests/support/ChromiumRowFolders.h"
#include "tests/support/FileTree.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <iterator>

namespace {

std::wstring specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    // A fresh prefix may lack the folder until asked to create it.
    EXPECT_TRUE(::SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE)) << csidl;
    return path;
}

} // namespace

std::wstring roamingAppData() {
    return specialFolder(CSIDL_APPDATA);
}

std::wstring localAppData() {
    return specialFolder(CSIDL_LOCAL_APPDATA);
}

void BrowserFixture::removeBrowserFolders() {
    // The Chromium browsers' trees hold folder links to files that must survive (make-chromium-links.sh).
    for (const std::wstring& root : {roamingAppData(), localAppData()}) {
        for (const wchar_t* name : {L"\\Opera", L"\\Apple Computer"}) {
            removeTestTreeAroundLinks(root + name);
            ::RemoveDirectoryW((root + name).c_str());
        }
    }
    // Each Chromium browser's folders, then its maker's when that is empty.
    for (const ChromiumBrowser& browser : kChromiumBrowsers)
        for (const std::wstring& folder : chromiumBrowserFolders(browser)) {
            removeTestTreeAroundLinks(folder);
            ::RemoveDirectoryW(folder.c_str());
        }
    ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Opera Software");
}

RecordingCleaner::RecordingCleaner(OptionSet& options)
    : RecordingCleaner(options, new ShredRecordingEffects(options)) {
    options.resetToDefaults();
    options.shredder.shred = 1;
}

RecordingCleaner::RecordingCleaner(OptionSet& options, ShredRecordingEffects* effects)
    : Cleaner(options, std::unique_ptr<SystemEffects>(effects)), shredded(effects->shredded) {}

bool ShredRecordingEffects::endPass(File& file) {
    shredded.insert(options().shredStatusText.get());
    return SystemEffects::endPass(file);
}

std::set<std::string> labeledTree(const std::vector<LabeledRoot>& roots) {
    std::set<std::string> tree;
    for (const LabeledRoot& root : roots)
        for (const std::string& entry : treeOf(root.path))
            tree.insert(root.label + "\\" + entry);
    return tree;
}

void expectStepRemoves(CleanStep step, const std::vector<LabeledRoot>& roots,
                       const std::set<std::string>& removed) {
    const std::string name = cleanStepName(step);
    const std::set<std::string> before = labeledTree(roots);
    for (const std::string& entry : removed)
        EXPECT_EQ(1u, before.count(entry)) << name << ": fixture lacks " << entry;

    OptionSet options;
    RecordingCleaner cleaner(options);
    EXPECT_TRUE(cleaner.perform(step, nullptr)) << name;

    std::set<std::string> expected;
    std::set_difference(before.begin(), before.end(), removed.begin(), removed.end(),
                        std::inserter(expected, expected.end()));
    const std::set<std::string> after = labeledTree(roots);
    EXPECT_EQ(expected, after) << name;

    std::set<std::string> shredded;
    for (const std::string& path : cleaner.shredded)
        for (const LabeledRoot& root : roots) {
            const std::string prefix = narrow(root.path) + "\\";
            if (path.compare(0, prefix.size(), prefix) == 0)
                shredded.insert(root.label + "\\" + path.substr(prefix.size()));
        }
    std::set<std::string> removedFiles;
    for (const std::string& entry : removed)
        if (entry.back() != '\\') removedFiles.insert(entry);
    EXPECT_EQ(removedFiles, shredded) << name << ": every removed file is shredded";
}

LockedFile::LockedFile(const std::wstring& path)
    : handle_(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << narrow(path);
}

LockedFile::~LockedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
}
