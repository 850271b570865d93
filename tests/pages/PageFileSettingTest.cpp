// The Windows page's page-file box and the machine-wide value its Apply writes.
#include "tests/pages/PageFixture.h"

namespace {

// The page-file key as a user without administrator rights meets it: readable, not writable.
// Changing permissions stays allowed, so that the old ones can be put back.
class ReadOnlyPageFileKey {
  public:
    ReadOnlyPageFileKey() {
        ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, READ_CONTROL | WRITE_DAC, &key_);
        DWORD size = 0;
        ::RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
        saved_.resize(size);
        if (::RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data(), &size) != ERROR_SUCCESS)
            saved_.clear();
        BYTE everyone[SECURITY_MAX_SID_SIZE] = {};
        DWORD sidSize = sizeof everyone;
        ::CreateWellKnownSid(WinWorldSid, nullptr, everyone, &sidSize);
        ::InitializeAcl(reinterpret_cast<ACL*>(acl_), sizeof acl_, ACL_REVISION);
        ::AddAccessAllowedAce(reinterpret_cast<ACL*>(acl_), ACL_REVISION, KEY_READ | WRITE_DAC | READ_CONTROL,
                              everyone);
        SECURITY_DESCRIPTOR descriptor;
        ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        ::SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<ACL*>(acl_), FALSE);
        changed_ = !saved_.empty() &&
                   ::RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    }
    ~ReadOnlyPageFileKey() {
        if (changed_) ::RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data());
        if (key_) ::RegCloseKey(key_);
    }
    // Whether a write is refused now.
    static bool refusesWrites() {
        HKEY key = nullptr;
        const LSTATUS status = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagement, 0, KEY_WRITE, &key);
        if (key) ::RegCloseKey(key);
        return status == ERROR_ACCESS_DENIED;
    }

  private:
    HKEY key_ = nullptr;
    std::vector<BYTE> saved_;
    alignas(DWORD) BYTE acl_[256] = {};
    bool changed_ = false;
};

TEST_F(PageTest, WindowsApplyWithThePageFileBoxOffWritesZero) {
    SavedPageFileValue savedValue;
    HWND page = windowsPageWithPageFile(true);
    ASSERT_TRUE(page);
    EXPECT_TRUE(checked(page, 1134));
    click(page, 1134);
    click(page, kPageApply);
    DWORD type = 0, value = 1;
    ASSERT_TRUE(SavedPageFileValue::read(type, value)) << "written, not deleted";
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(savedOptions()->windows.pageFileAtShutdown, 0);
}

// Without administrator rights the value cannot be written: the option is still kept, and the
// user is told once instead of believing the page file is wiped.
TEST_F(PageTest, PageFileValueThatCannotBeWrittenIsReportedOnceAndTheOptionKept) {
    SavedPageFileValue savedValue;
    HWND page = windowsPageWithPageFile(false);
    ASSERT_TRUE(page);
    ReadOnlyPageFileKey readOnly;
    ASSERT_TRUE(ReadOnlyPageFileKey::refusesWrites());
    click(page, 1134);
    const std::vector<SeenBox> seen = answering(
        kYes, 1, [&] { press(page, kPageApply); }, "page-file-not-written");
    settle(main);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Warning");
    EXPECT_EQ(seen[0].text.rfind(
                  "The setting 'Clear Page File (swap file) at PC shutdown' could not be written", 0),
              0u)
        << seen[0].text;
    EXPECT_FALSE(enabled(page, kPageApply));
    DWORD type = 0, value = 0;
    ASSERT_TRUE(SavedPageFileValue::read(type, value));
    EXPECT_EQ(value, 0u) << "Windows kept its setting";
    EXPECT_EQ(savedOptions()->windows.pageFileAtShutdown, 1) << "the option is stored all the same";
}

} // namespace
