/*
 * Tests registry_removal: tree and key deletion in the 32- and 64-bit registry views under a
 * process-wide WOW64 flag, value deletion, and the readers that collect folder paths from values.
 * Keys are built and checked with the plain test helpers, each in an explicit view where the view
 * matters. Absent keys, trailing backslashes, a sub-key that cannot be opened and a name that is
 * no valid text each get a test. The fixture wipes both views of both roots before and after each
 * test and puts back the flag, because setRegistryWow64 changes state that outlives a test.
 */
#include "engine/registry/RegistryRemoval.h"

#include "engine/platform/Version.h"
#include "tests/engine/registry/TestKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace registry_removal;

namespace {

const std::string kTestKey = "Software\\QvTest\\Registry";
const std::string kTree = kTestKey + "\\Tree";

// Used only in failure messages; any view other than kView64 is labelled 32-bit.
const char* viewName(REGSAM view) {
    return view == kView64 ? "64-bit view" : "32-bit view";
}

// Test keys go in both views of both roots before and after; the process-wide flag is put back.
class RegistryRemoval : public ::testing::Test {
  protected:
    void SetUp() override {
        wipeTestKeys(L"Software\\QvTest\\Registry");
        // Saved before any test changes the flag, so TearDown can restore it.
        wow64_ = registryWow64();
    }
    void TearDown() override {
        setRegistryWow64(wow64_);
        wipeTestKeys(L"Software\\QvTest\\Registry");
    }

    // Three levels below the top, a value at the second, a sibling without children.
    static void makeTree(HKEY root, REGSAM view) {
        // Every key of the tree is made in the given view; view 0 means the process's default
        // view.
        makeKey(root, kTree + "\\A\\B\\C", view);
        makeValue(root, kTree + "\\A\\B2", "Kept", "x", view);
        makeKey(root, kTree + "\\D", view);
    }

  private:
    bool wow64_ = false;
};

} // namespace

// HKEY_CURRENT_USER\Software is one key in both views (on Windows 7 and later, and under Wine), so
// the views are told apart under HKEY_LOCAL_MACHINE\Software, which 32-bit programs see redirected.
TEST_F(RegistryRemoval, EachOperationReachesTheViewsItShould) {
    EXPECT_EQ(registryWow64(), isWow64()) << "the flag starts from the process's own state";

    enum class Op { Tree, TreeDefaultView, Tree64, Key };
    struct Case {
        const char* name;
        Op op;
        bool wow64;
        bool default_; // the process's default view loses the key
        bool view64;   // the 64-bit view loses the key
    };
    // default_ and view64 say which views lose the key: with the flag set, deleteKeyTree and
    // deleteKey reach both views, deleteKeyTreeDefaultView only the default one, and
    // deleteKeyTree64 the 64-bit view even without the flag.
    const Case cases[] = {
        {"deleteKeyTree", Op::Tree, false, true, false},
        {"deleteKeyTree under WOW64", Op::Tree, true, true, true},
        {"deleteKeyTreeDefaultView under WOW64", Op::TreeDefaultView, true, true, false},
        {"deleteKeyTree64", Op::Tree64, false, false, true},
        {"deleteKey", Op::Key, false, true, false},
        {"deleteKey under WOW64", Op::Key, true, true, true},
    };
    for (const Case& c : cases) {
        for (REGSAM view : {kView32, kView64}) {
            // deleteKey gets a bare key, because it leaves a key that has sub-keys.
            if (c.op == Op::Key)
                makeKey(HKEY_LOCAL_MACHINE, kTree, view);
            else
                makeTree(HKEY_LOCAL_MACHINE, view);
        }
        // Set just before the operation, after the keys are built with explicit views.
        setRegistryWow64(c.wow64);
        switch (c.op) {
        case Op::Tree:
            EXPECT_TRUE(deleteKeyTree(HKEY_LOCAL_MACHINE, kTree)) << c.name;
            break;
        case Op::TreeDefaultView:
            EXPECT_TRUE(deleteKeyTreeDefaultView(HKEY_LOCAL_MACHINE, kTree)) << c.name;
            break;
        case Op::Tree64:
            EXPECT_TRUE(deleteKeyTree64(HKEY_LOCAL_MACHINE, kTree)) << c.name;
            break;
        case Op::Key:
            deleteKey(HKEY_LOCAL_MACHINE, kTree);
            break;
        }
        for (REGSAM view : {kView32, kView64}) {
            // In a 32-bit process kDefaultView is kView32, so "deleteKeyTree" removes only the
            // 32-bit copy; in a 64-bit process the default and 64-bit views coincide, so the same
            // case removes the 64-bit copy and leaves the 32-bit one.
            const bool gone = (c.default_ && view == kDefaultView) || (c.view64 && view == kView64);
            EXPECT_EQ(keyExists(HKEY_LOCAL_MACHINE, kTree, view), !gone) << c.name << ", " << viewName(view);
            // For a surviving tree the deepest key is checked, so a deletion that ran partly in
            // the wrong view shows up.
            if (!gone && c.op != Op::Key) {
                EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, kTree + "\\A\\B\\C", view))
                    << c.name << ": the other view's tree stays whole, " << viewName(view);
            }
        }
        // Cleared between cases, because each case builds its keys again.
        wipeTestKeys(L"Software\\QvTest\\Registry");
    }
}

TEST_F(RegistryRemoval, AbsentKeysCountAsDeletedAndNothingIsCreated) {
    // The parent exists, so the first path lacks only its last key; the second also lacks its
    // intermediate key.
    makeKey(HKEY_CURRENT_USER, kTestKey);
    // With the flag set, every operation tries both views.
    setRegistryWow64(true);
    for (const std::string& path : {kTree, kTree + "\\Below\\Missing"}) {
        EXPECT_TRUE(deleteKeyTree(HKEY_CURRENT_USER, path)) << path;
        EXPECT_TRUE(deleteKeyTreeDefaultView(HKEY_CURRENT_USER, path)) << path;
        EXPECT_TRUE(deleteKeyTree64(HKEY_CURRENT_USER, path)) << path;
        deleteKey(HKEY_CURRENT_USER, path);
        deleteValue(path, "Value");
        // No operation may create the key it failed to find.
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kTree)) << path;
    }
}

TEST_F(RegistryRemoval, KeyWithSubKeysIsNotDeletedByDeleteKey) {
    makeKey(HKEY_CURRENT_USER, kTree + "\\Child");
    // deleteKey leaves the key because it has a child, and the child stays too.
    deleteKey(HKEY_CURRENT_USER, kTree);
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kTree + "\\Child"));
}

TEST_F(RegistryRemoval, TrailingBackslashIsNotDoubled) {
    // View 0: the tree is built in the default view.
    makeTree(HKEY_CURRENT_USER, 0);
    // The trailing backslash names the same tree; success and the key's absence show that no path
    // with a doubled backslash was used.
    EXPECT_TRUE(deleteKeyTree(HKEY_CURRENT_USER, kTree + "\\"));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kTree));
}

TEST_F(RegistryRemoval, SubKeyThatCannotBeDeletedStopsTheTree) {
    // Sub-keys are enumerated in name order: A goes, B refuses to be opened, C is never reached.
    makeKey(HKEY_CURRENT_USER, kTree + "\\A\\X");
    makeKey(HKEY_CURRENT_USER, kTree + "\\B\\Y");
    makeKey(HKEY_CURRENT_USER, kTree + "\\C\\Z");
    // The empty list makes B impossible to open.
    denyAll(HKEY_CURRENT_USER, kTree + "\\B");

    // The deletion reports failure and is not rolled back: A stays deleted, B and C stay whole.
    EXPECT_FALSE(deleteKeyTree(HKEY_CURRENT_USER, kTree));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kTree + "\\A")) << "deleted before the failure: stays deleted";
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kTree + "\\B\\Y"));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kTree + "\\C\\Z"));
}

TEST_F(RegistryRemoval, SubKeyWhoseNameIsNoTextIsDeletedUnderItsOwnName) {
    // A lone surrogate is no text, yet it survives the trip through the program's strings.
    makeKey(HKEY_CURRENT_USER, kTree + "\\A");
    // The name is built in a wide string because a lone surrogate cannot be spelled in valid
    // UTF-8, which the std::string helpers take.
    const std::wstring odd = L"Software\\QvTest\\Registry\\Tree\\\xD800x";
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExW(HKEY_CURRENT_USER, odd.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    ::RegCloseKey(key);

    // The tree deletion must remove this key too, leaving nothing under kTree.
    EXPECT_TRUE(deleteKeyTree(HKEY_CURRENT_USER, kTree));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kTree));
}

// The value lives in the 64-bit view only; the 32-bit copy of the key, where there is one, has none.
TEST_F(RegistryRemoval, ValueInThe64BitViewGoesOnlyWhenTheDefaultKeyOpens) {
    struct Case {
        const char* name;
        bool keyIn32;
        bool wow64;
        bool gone;
    };
    // True in a 64-bit process, where the default view is the 64-bit one.
    const bool native64 = kDefaultView == kView64;
    // Example: in a 32-bit process with the flag set and no 32-bit key, the default key does not
    // open, so "Target" stays; in a 64-bit process the default key is the 64-bit one and the value
    // goes.
    const Case cases[] = {
        {"key in both views, WOW64", true, true, true},
        {"key in both views, no WOW64", true, false, native64},
        {"key in the 64-bit view only, WOW64", false, true, native64},
    };
    for (const Case& c : cases) {
        // "Other" is written only to make the 32-bit copy of the key exist.
        if (c.keyIn32) makeValue(HKEY_LOCAL_MACHINE, kTree, "Other", "x", kView32);
        makeValue(HKEY_LOCAL_MACHINE, kTree, "Target", "x", kView64);
        // The 64-bit "Other" must survive: only the named value is removed.
        makeValue(HKEY_LOCAL_MACHINE, kTree, "Other", "x", kView64);
        setRegistryWow64(c.wow64);

        deleteValue(HKEY_LOCAL_MACHINE, kTree, "Target");
        EXPECT_EQ(valueExists(HKEY_LOCAL_MACHINE, kTree, "Target", kView64), !c.gone) << c.name;
        EXPECT_TRUE(valueExists(HKEY_LOCAL_MACHINE, kTree, "Other", kView64)) << c.name;
        // A missing 32-bit key must stay missing after the deletion.
        EXPECT_EQ(keyExists(HKEY_LOCAL_MACHINE, kTree, kView32), c.keyIn32) << c.name << ": no key is made";
        wipeTestKeys(L"Software\\QvTest\\Registry");
    }
}

TEST_F(RegistryRemoval, ValueOfTheCurrentUserGoesAndItsSiblingsStay) {
    makeValue(HKEY_CURRENT_USER, kTree, "MFV", "x");
    makeValue(HKEY_CURRENT_USER, kTree, "MFV2", "x");
    // The two-argument form works on the current user's key; "MFV2" survives, so names are matched
    // whole.
    deleteValue(kTree, "MFV");
    EXPECT_FALSE(valueExists(HKEY_CURRENT_USER, kTree, "MFV"));
    EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, kTree, "MFV2"));
}

TEST_F(RegistryRemoval, InstallDirectoriesOfEveryVersionWithAMainKey) {
    // UTF-8 bytes, expected back unchanged after a round trip through the registry.
    const std::string greek = "D:\\\xce\xb1\xce\xb2\xce\xb3 Gr\xc3\xbc\xc3\x9f\x65"; // αβγ Grüße
    makeValue(HKEY_CURRENT_USER, kTree + "\\1.7.13 (en)\\Main", "Install Directory",
              "C:\\Program Files\\One");
    makeValue(HKEY_CURRENT_USER, kTree + "\\2.0\\Main", "Install Directory", greek);
    // 3.0's value is not below a Main sub-key, 4.0 has another value name, and 5.0's text is
    // empty; none of them is added.
    makeValue(HKEY_CURRENT_USER, kTree + "\\3.0", "Install Directory", "C:\\Not below Main");
    makeValue(HKEY_CURRENT_USER, kTree + "\\4.0\\Main", "Other", "C:\\Other value");
    makeValue(HKEY_CURRENT_USER, kTree + "\\5.0\\Main", "Install Directory", "");
    makeValue(HKEY_CURRENT_USER, kTree + "\\6.0\\Main", "Install Directory", "C:\\Six");

    // The reader appends: the entry already there stays first, and the rest follow in sub-key name
    // order.
    std::vector<std::string> folders = {"C:\\Already there"};
    readInstallDirectories(kTree, folders);
    EXPECT_EQ(folders,
              (std::vector<std::string>{"C:\\Already there", "C:\\Program Files\\One", greek, "C:\\Six"}));

    folders.clear();
    // A missing key adds nothing.
    readInstallDirectories(kTree + "\\Missing", folders);
    EXPECT_TRUE(folders.empty());
}

TEST_F(RegistryRemoval, LastDirectoriesAndFolderValue) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> values; // written in this order
        std::vector<std::string> last;
        std::vector<std::string> folder;
    };
    const std::vector<Case> cases = {
        {"all present, written in reverse",
         {{"Folder", "C:\\Max"}, {"Last Directory3", "C:\\Three"}, {"Last Directory2", "C:\\Two"}},
         {"C:\\Two", "C:\\Three"},
         {"C:\\Max"}},
        {"only the third", {{"Last Directory3", "C:\\Three"}}, {"C:\\Three"}, {}},
        {"empty texts are no folders",
         {{"Last Directory2", ""}, {"Last Directory3", "C:\\Three"}, {"Folder", ""}},
         {"C:\\Three"},
         {}},
        {"other names only", {{"Last Directory", "C:\\One"}, {"folder ", "C:\\F"}}, {}, {}},
    };
    for (const Case& c : cases) {
        makeKey(HKEY_CURRENT_USER, kTree);
        for (const auto& value : c.values)
            makeValue(HKEY_CURRENT_USER, kTree, value.first, value.second);

        // The "kept" entries show that both readers append to what is there.
        std::vector<std::string> last = {"kept"}, folder = {"kept"};
        readLastDirectories(kTree, last);
        readFolderValue(kTree, folder);
        std::vector<std::string> expectedLast = {"kept"}, expectedFolder = {"kept"};
        expectedLast.insert(expectedLast.end(), c.last.begin(), c.last.end());
        expectedFolder.insert(expectedFolder.end(), c.folder.begin(), c.folder.end());
        EXPECT_EQ(last, expectedLast) << c.name;
        EXPECT_EQ(folder, expectedFolder) << c.name;
        wipeTestKeys(L"Software\\QvTest\\Registry");
    }

    // After the last case's wipe the key is gone, so both readers must add nothing.
    std::vector<std::string> folders;
    readLastDirectories(kTree, folders);
    readFolderValue(kTree, folders);
    EXPECT_TRUE(folders.empty()) << "missing key";
}
