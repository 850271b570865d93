// The browsers' folders in the prefix's real special folders, removed before and after each test;
// a cleaner that shreds and records what it shredded; trees compared across several roots.
#pragma once

#include "engine/run/Cleaner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

std::wstring roamingAppData();
std::wstring localAppData();

class BrowserFixture : public ::testing::Test {
  protected:
    void SetUp() override { removeBrowserFolders(); }
    void TearDown() override { removeBrowserFolders(); }
    static void removeBrowserFolders();
};

// The system's effects, with the path of every file overwritten recorded.
class ShredRecordingEffects : public SystemEffects {
  public:
    using SystemEffects::SystemEffects;
    std::set<std::string> shredded;

  protected:
    bool endPass(File& file) override;
};

// Puts the option set to its defaults with shredding on; every file overwritten is recorded by
// its path.
class RecordingCleaner : public Cleaner {
  public:
    explicit RecordingCleaner(OptionSet& options);
    std::set<std::string>& shredded;

  private:
    RecordingCleaner(OptionSet& options, ShredRecordingEffects* effects);
};

// A folder whose entries a test names as label + "\" + relative path ("roaming\Opera\wand.dat").
struct LabeledRoot {
    std::string label;
    std::wstring path;
};

// Every entry under the roots, labeled; folders end in "\".
std::set<std::string> labeledTree(const std::vector<LabeledRoot>& roots);

// Runs the step through the cleaner and checks that exactly `removed` went, and that every file
// among them went through the shredder.
void expectStepRemoves(CleanStep step, const std::vector<LabeledRoot>& roots,
                       const std::set<std::string>& removed);

// Holds a file open without sharing, so that nobody else can open it while this lives.
class LockedFile {
  public:
    explicit LockedFile(const std::wstring& path);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

  private:
    HANDLE handle_;
};
