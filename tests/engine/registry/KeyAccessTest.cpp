/*
 * Tests the key-access helpers: reading and writing a registry key's access list on the key alone
 * or over its whole tree, building a list that grants the current user and Local System full
 * inherited access, and deleting a tree below a per-user protected key while giving every opened
 * key its list back. Each fixture test starts from a wiped test area under the current user. It
 * derives the user's key below kProtected from the user's SID text and keeps the open list's ACL
 * bytes for comparison. Tests compare bare ACL bytes where only the granted rights matter, and the
 * full descriptor from accessListOf where a list must come back exactly. denyAll puts empty lists
 * on keys, so the code under test must rewrite lists to reach them.
 */
#include "engine/registry/KeyAccess.h"

#include "engine/registry/RegistryRemoval.h"
#include "tests/engine/registry/TestKeys.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Root below which each user's key is named by that user's SID text; the fixture's userKey_ is
// that key.
const std::string kProtected = "Software\\QvTest\\KeyAccess\\Protected Storage";
// Path below the user's key that deleteProtectedKeyTree is given; only userKey_ plus this path is
// expected to go.
const std::string kType = "Data\\e161255a-37c3-11d2-bcaa-00c04fd929db";

// The access list inside a descriptor, as bytes; empty when there is none.
std::vector<BYTE> aclBytes(PSECURITY_DESCRIPTOR descriptor) {
    // Empty is returned for a null descriptor, a failing call, an absent list or a null list
    // (present but no pointer), so all of these compare equal to each other and unequal to any
    // real list.
    BOOL present = FALSE, defaulted = FALSE;
    ACL* acl = nullptr;
    if (!descriptor || !::GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) || !present ||
        !acl)
        return {};
    // AclSize counts the header and every entry, so the copy holds the whole list and two copies
    // match only when every entry matches.
    const BYTE* begin = reinterpret_cast<const BYTE*>(acl);
    return std::vector<BYTE>(begin, begin + acl->AclSize);
}

// The descriptor is read with the plain test helpers, not the code under test; a missing or
// unreadable key yields empty.
std::vector<BYTE> aclOfKey(HKEY root, const std::string& path) {
    std::vector<BYTE> descriptor = accessListOf(root, path);
    return descriptor.empty() ? std::vector<BYTE>() : aclBytes(descriptor.data());
}

class KeyAccess : public ::testing::Test {
  protected:
    // The wipe comes first so that keys left by an earlier failed run cannot change the outcome;
    // an ASSERT failing here skips the test body.
    void SetUp() override {
        wipeTestKeys(L"Software\\QvTest\\KeyAccess");
        sid_ = getCurrentUserSid();
        ASSERT_FALSE(sid_.empty());
        // For example kProtected + "\\S-1-5-21-…", the key that ProtectedUserKey is expected to
        // report as its path.
        userKey_ = kProtected + "\\" + sidToString(sid_);
        ASSERT_TRUE(buildOpenAccessList(sid_, open_));
        // The open list's ACL bytes, the value every key written with open_ must show afterwards.
        openAcl_ = aclBytes(open_.descriptor());
    }
    // Wiping again leaves no denied keys behind for other tests.
    void TearDown() override { wipeTestKeys(L"Software\\QvTest\\KeyAccess"); }

    std::vector<BYTE> sid_;
    std::string userKey_;
    OpenAccessList open_;
    std::vector<BYTE> openAcl_;
};

} // namespace

TEST(KeyAccessSystem, UserSidTextAndSystemFamily) {
    const std::string text = sidToString(getCurrentUserSid());
    // Account SIDs of local and domain users start with S-1-5-21 followed by decimal
    // sub-authorities; an empty SID gives empty text.
    EXPECT_TRUE(std::regex_match(text, std::regex("S-1-5-21(-[0-9]+)+"))) << text;
    EXPECT_EQ(sidToString(std::vector<BYTE>()), "");
    EXPECT_TRUE(isNt5OrLater());
}

TEST_F(KeyAccess, OpenListGrantsUserAndSystemFullAccessInherited) {
    ASSERT_TRUE(::IsValidSecurityDescriptor(open_.descriptor()));
    // defaulted starts TRUE so that the EXPECT_FALSE below proves the call cleared it.
    BOOL present = FALSE, defaulted = TRUE;
    ACL* acl = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(open_.descriptor(), &present, &acl, &defaulted));
    ASSERT_TRUE(present && acl);
    EXPECT_FALSE(defaulted);
    // Size worked out: the 8-byte ACL header, then per entry 8 bytes of header and mask, because
    // SidStart is the SID's first bytes: 8 + (8 + user SID) + (8 + 12) = user SID + 12 + 24.
    ASSERT_EQ(acl->AceCount, 2);
    // The two SIDs (Local System's has one sub-authority: 12 bytes) plus 24.
    EXPECT_EQ(acl->AclSize, sid_.size() + 12 + 24);

    // nullptr stands for the current user's SID, whose text is only known at run time; the first
    // entry is the user, the second Local System.
    const char* const expectedSids[] = {nullptr, "S-1-5-18"};
    for (DWORD i = 0; i < 2; ++i) {
        void* raw = nullptr;
        ASSERT_TRUE(::GetAce(acl, i, &raw));
        const auto* entry = static_cast<const ACCESS_ALLOWED_ACE*>(raw);
        EXPECT_EQ(entry->Header.AceType, ACCESS_ALLOWED_ACE_TYPE) << i;
        // Both inherit flags pass each entry on to sub-keys and their values.
        EXPECT_EQ(entry->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE) << i;
        // 0xF003F is the value of KEY_ALL_ACCESS.
        EXPECT_EQ(entry->Mask, 0xF003Fu) << i;
        const std::string sidText = sidToString(&entry->SidStart);
        EXPECT_EQ(sidText, expectedSids[i] ? expectedSids[i] : sidToString(sid_)) << i;
    }

    // An empty SID and 12 bytes of 0xFF (which claim 255 sub-authorities in 12 bytes) both make
    // buildOpenAccessList fail.
    OpenAccessList none;
    EXPECT_FALSE(buildOpenAccessList(std::vector<BYTE>(), none));
    EXPECT_FALSE(buildOpenAccessList(std::vector<BYTE>(12, 0xFF), none));
}

TEST_F(KeyAccess, ListGoesOnTheKeyAloneOrTheWholeTreeAndComesBackUnchanged) {
    const std::string top = userKey_;
    makeKey(HKEY_CURRENT_USER, top + "\\A\\B\\C");
    // B and C grant nothing; A keeps the list it inherited, which still differs from the open
    // list.
    denyAll(HKEY_CURRENT_USER, top + "\\A\\B\\C");
    denyAll(HKEY_CURRENT_USER, top + "\\A\\B");
    std::vector<BYTE> saved;
    // The full descriptor from the code under test must equal the one read with the plain calls.
    ASSERT_TRUE(getKeyAccessList(HKEY_CURRENT_USER, top, saved));
    EXPECT_EQ(saved, accessListOf(HKEY_CURRENT_USER, top));
    const std::vector<BYTE> childAcl = aclOfKey(HKEY_CURRENT_USER, top + "\\A");
    ASSERT_NE(childAcl, openAcl_);

    // Non-recursive: only top gets the open list, and A keeps its own.
    EXPECT_TRUE(setKeyAccessList(HKEY_CURRENT_USER, top, open_.descriptor(), false));
    EXPECT_EQ(aclOfKey(HKEY_CURRENT_USER, top), openAcl_);
    EXPECT_EQ(aclOfKey(HKEY_CURRENT_USER, top + "\\A"), childAcl) << "not recursive";

    // Recursive from A: the open list must reach B and C as well, although their lists grant
    // nothing.
    EXPECT_TRUE(setKeyAccessList(HKEY_CURRENT_USER, top + "\\A", open_.descriptor(), true));
    for (const char* below : {"\\A", "\\A\\B", "\\A\\B\\C"})
        EXPECT_EQ(aclOfKey(HKEY_CURRENT_USER, top + below), openAcl_) << below;

    // Writing the saved descriptor back must restore it byte for byte.
    EXPECT_TRUE(setKeyAccessList(HKEY_CURRENT_USER, top, saved.data(), false));
    EXPECT_EQ(accessListOf(HKEY_CURRENT_USER, top), saved) << "byte for byte";

    // A missing key fails in both modes, empties the out-vector and is not created.
    for (bool recursive : {false, true})
        EXPECT_FALSE(setKeyAccessList(HKEY_CURRENT_USER, top + "\\Missing", open_.descriptor(), recursive));
    EXPECT_FALSE(getKeyAccessList(HKEY_CURRENT_USER, top + "\\Missing", saved));
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, top + "\\Missing"));
}

// A registry link in the tree leads to a key outside it: opening the link to write a list would
// write it on that key.
TEST_F(KeyAccess, TheWholeTreeStopsAtALinkAndTheKeyItLeadsToKeepsItsList) {
    // Outside the user's key but inside the wiped test area.
    const std::string outside = "Software\\QvTest\\KeyAccess\\Outside";
    makeKey(HKEY_CURRENT_USER, outside);
    makeKey(HKEY_CURRENT_USER, userKey_ + "\\A");
    makeKeyLink(HKEY_CURRENT_USER, userKey_ + "\\A\\Linked", outside);
    // Denied only after the link is made, since makeKeyLink opens the target with KEY_READ.
    denyAll(HKEY_CURRENT_USER, outside);
    const std::vector<BYTE> outsideAcl = aclOfKey(HKEY_CURRENT_USER, outside);
    ASSERT_NE(outsideAcl, openAcl_);

    // The recursive write must still succeed when it meets the link.
    EXPECT_TRUE(setKeyAccessList(HKEY_CURRENT_USER, userKey_ + "\\A", open_.descriptor(), true));

    EXPECT_EQ(aclOfKey(HKEY_CURRENT_USER, userKey_ + "\\A"), openAcl_);
    EXPECT_EQ(aclOfKey(HKEY_CURRENT_USER, outside), outsideAcl);
}

TEST_F(KeyAccess, ProtectedTreeIsDeletedAndEveryKeyLeftGetsItsListBack) {
    const std::string target = userKey_ + "\\" + kType;
    makeKey(HKEY_CURRENT_USER, target + "\\http://a.example/\\Sub");
    makeKey(HKEY_CURRENT_USER, target + "\\Item");
    makeKey(HKEY_CURRENT_USER, userKey_ + "\\Data\\Other type");
    // Item and "Other type" are left undenied; everything on the path down, and the target's first
    // branch, grant nothing.
    for (const std::string& key : {target + "\\http://a.example/\\Sub", target + "\\http://a.example/",
                                   target, userKey_ + "\\Data", userKey_})
        denyAll(HKEY_CURRENT_USER, key);
    const std::vector<BYTE> savedUserKey = accessListOf(HKEY_CURRENT_USER, userKey_);
    const std::vector<BYTE> savedData = accessListOf(HKEY_CURRENT_USER, userKey_ + "\\Data");
    const std::vector<BYTE> siblingAcl = aclOfKey(HKEY_CURRENT_USER, userKey_ + "\\Data\\Other type");
    ASSERT_FALSE(savedUserKey.empty());

    // With these lists the plain tree deletion fails and leaves the target in place.
    EXPECT_FALSE(registry_removal::deleteKeyTree(HKEY_CURRENT_USER, target)) << "protected";
    ASSERT_TRUE(keyExists(HKEY_CURRENT_USER, target + "\\Item"));

    // Given only the root and the sub-path, deleteProtectedKeyTree finds the current user's key
    // itself.
    EXPECT_TRUE(deleteProtectedKeyTree(HKEY_CURRENT_USER, kProtected, kType));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, target));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, userKey_ + "\\Data\\Other type"));
    // The user's key and Data had to be opened on the way down and get their exact descriptors
    // back; the sibling was never written, so its inherited list is unchanged.
    EXPECT_EQ(accessListOf(HKEY_CURRENT_USER, userKey_), savedUserKey) << "byte for byte";
    EXPECT_EQ(accessListOf(HKEY_CURRENT_USER, userKey_ + "\\Data"), savedData) << "on the way down";
    EXPECT_EQ(aclOfKey(HKEY_CURRENT_USER, userKey_ + "\\Data\\Other type"), siblingAcl) << "not on the way";
}

// Each opened key, opened once or twice, alone or with its tree, gets its own list back.
TEST_F(KeyAccess, EveryOpenedKeyGetsItsListBackWhenTheWorkEndsByException) {
    // Deepest key first; saved[i] belongs to tree[i].
    const std::vector<std::string> tree = {userKey_ + "\\Data\\Type\\Item", userKey_ + "\\Data\\Type",
                                           userKey_ + "\\Data", userKey_};
    makeKey(HKEY_CURRENT_USER, tree.front());
    for (const std::string& key : tree)
        denyAll(HKEY_CURRENT_USER, key);
    std::vector<std::vector<BYTE>> saved;
    for (const std::string& key : tree)
        saved.push_back(accessListOf(HKEY_CURRENT_USER, key));

    try {
        // The object lives only in the try block, so its destructor runs during unwinding; that is
        // the only place left to restore the lists.
        ProtectedUserKey key(HKEY_CURRENT_USER, kProtected);
        EXPECT_EQ(key.path(), userKey_);
        EXPECT_TRUE(key.savedAccessList());
        // "" opens the user key itself; Data is then opened alone and again with its tree, which
        // also reaches Type and Item.
        EXPECT_TRUE(key.open("", false));
        EXPECT_TRUE(key.open("Data", false));
        EXPECT_TRUE(key.open("Data", true));
        for (const std::string& opened : tree)
            EXPECT_EQ(aclOfKey(HKEY_CURRENT_USER, opened), openAcl_) << opened;
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    // Data, though opened twice, must get its first saved list back, not the open list the second
    // open found.
    for (std::size_t i = 0; i < tree.size(); ++i)
        EXPECT_EQ(accessListOf(HKEY_CURRENT_USER, tree[i]), saved[i]) << tree[i];
}

TEST_F(KeyAccess, MissingUserKeyIsNeitherCreatedNorChanged) {
    {
        // The user key does not exist, so there is no list to save and nothing to open; the
        // destructor at the end of the block must not create it.
        ProtectedUserKey key(HKEY_CURRENT_USER, kProtected);
        EXPECT_FALSE(key.savedAccessList());
        EXPECT_FALSE(key.open("", false));
    }
    // deleteProtectedKeyTree reports success on an absent tree, and neither the user key nor the
    // protected root is created.
    EXPECT_TRUE(deleteProtectedKeyTree(HKEY_CURRENT_USER, kProtected, kType)) << "absent counts as deleted";
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, userKey_));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kProtected));
}
