// The MSN items and the AutoComplete data type in real Protected Storage keys of the prefix,
// under the current user's SID text, with access lists that deny the user everything.
#include "cleaners/browsers/ie/IeProtectedStorage.h"

#include "engine/run/Cleaner.h"
#include "engine/registry/KeyAccess.h"
#include "options/OptionTable.h"
#include "tests/engine/registry/TestKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Path below HKEY_CURRENT_USER under which the key named by the user's SID text is made.
const std::string kProvider = "Software\\Microsoft\\Protected Storage System Provider";
// Name of the AutoComplete data type key; the MSN type and subtype names below are the key names
// this test makes under Data.
const std::string kAutoComplete = "e161255a-37c3-11d2-bcaa-00c04fd929db";
const std::string kMsnType = "{MSN-TYPE}";
const std::string kMsnSubtype = "{MSN-SUBTYPE}";

// Item key names under the MSN subtype. The cases show that the lowercase http, https and ftp
// addresses go with passwords, the upper-case address and searches go with history, and
// MARSUSERPROTECTEDINFO stays under every setting.
const std::vector<std::string> kItems = {"http://mail.example/",  "https://secure.example/",
                                         "ftp://files.example/",  "HTTP://UPPER.EXAMPLE/",
                                         "MARSUSERPROTECTEDINFO", "searches"};

std::string userName() {
    // 257 characters hold the longest Windows user name plus its terminator; the size is counted
    // in characters, which equals sizeof for this narrow buffer.
    char name[257] = {};
    DWORD size = sizeof(name);
    ::GetUserNameA(name, &size);
    return name;
}

class ProtectedStorage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The whole provider tree is wiped first, so keys left by an earlier failed run cannot
        // change what the test sees.
        wipeTestKeys(L"Software\\Microsoft\\Protected Storage System Provider");
        userKey_ = kProvider + "\\" + sidToString(getCurrentUserSid());
        data_ = userKey_ + "\\Data";
        options_.resetToDefaults();
    }
    void TearDown() override { wipeTestKeys(L"Software\\Microsoft\\Protected Storage System Provider"); }

    // A null displayString makes a type key with no Display String value at all, which is the
    // third look-alike.
    void typeKey(const std::string& path, const char* displayString) {
        makeKey(HKEY_CURRENT_USER, path);
        if (displayString) makeValue(HKEY_CURRENT_USER, path, "Display String", displayString);
    }

    // The MSN type and subtype with every kind of item, and look-alikes that must not be searched.
    void buildMsnStore() {
        const std::string subtype = data_ + "\\" + kMsnType + "\\" + kMsnSubtype;
        typeKey(data_ + "\\" + kMsnType, "MSN");
        typeKey(subtype, "MSN");
        for (const std::string& item : kItems)
            makeKey(HKEY_CURRENT_USER, subtype + "\\" + item + "\\Value");
        // A second subtype under the MSN type whose Display String is Other; its searches key must
        // stay, so a subtype's own string has to read MSN as well.
        typeKey(data_ + "\\" + kMsnType + "\\{OTHER-SUBTYPE}", "Other");
        makeKey(HKEY_CURRENT_USER, data_ + "\\" + kMsnType + "\\{OTHER-SUBTYPE}\\searches");
        // Type keys whose Display String is lower case, has a trailing space or is missing; each
        // holds an MSN subtype with items that would go under the real type.
        const char* const lookAlikes[] = {"msn", "MSN ", nullptr};
        for (const char* lookAlike : lookAlikes) {
            const std::string type = data_ + "\\{LOOK-ALIKE " + (lookAlike ? lookAlike : "none") + "}";
            typeKey(type, lookAlike);
            typeKey(type + "\\sub", "MSN");
            makeKey(HKEY_CURRENT_USER, type + "\\sub\\searches");
            makeKey(HKEY_CURRENT_USER, type + "\\sub\\http://mail.example/");
        }
        // The denials come last, after every key is made; applied earlier, they would keep the
        // test itself from creating the keys below them.
        denyAll(HKEY_CURRENT_USER, data_);
        denyAll(HKEY_CURRENT_USER, userKey_);
    }

    // Reports which of kItems still exist under the MSN subtype, the set each case is compared
    // against.
    std::set<std::string> survivingItems() const {
        std::set<std::string> left;
        for (const std::string& item : kItems)
            if (keyExists(HKEY_CURRENT_USER, data_ + "\\" + kMsnType + "\\" + kMsnSubtype + "\\" + item))
                left.insert(item);
        return left;
    }

    void lookAlikesSurvive(const std::string& context) const {
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, data_ + "\\" + kMsnType + "\\{OTHER-SUBTYPE}\\searches"))
            << context;
        for (const char* lookAlike : {"msn", "MSN ", "none"})
            for (const char* item : {"searches", "http://mail.example/"})
                EXPECT_TRUE(
                    keyExists(HKEY_CURRENT_USER, data_ + "\\{LOOK-ALIKE " + lookAlike + "}\\sub\\" + item))
                    << context << " " << lookAlike << " " << item;
    }

    // findOption's result is dereferenced without a check, so the name must be in the option
    // table.
    void setOption(const char* name, bool on) { setOn(options_, *findOption(name), on); }

    std::string userKey_;
    std::string data_;
    OptionSet options_;
    Cleaner cleaner_{options_};
};

} // namespace

TEST_F(ProtectedStorage, MsnItemsGoByTheTwoOptionsAndTheOpenedKeysGetTheirListsBack) {
    struct Case {
        bool passwords, history;
        std::set<std::string> left;
    };
    // Passwords alone leaves the upper-case address, MARSUSERPROTECTEDINFO and searches. History
    // alone leaves the three lowercase addresses and MARSUSERPROTECTEDINFO. Both leave only
    // MARSUSERPROTECTEDINFO, and neither leaves all six.
    const Case cases[] = {
        {true, false, {"HTTP://UPPER.EXAMPLE/", "MARSUSERPROTECTEDINFO", "searches"}},
        {false,
         true,
         {"http://mail.example/", "https://secure.example/", "ftp://files.example/",
          "MARSUSERPROTECTEDINFO"}},
        {true, true, {"MARSUSERPROTECTEDINFO"}},
        {false, false, {kItems.begin(), kItems.end()}},
    };
    for (const Case& c : cases) {
        const std::string context = std::string("passwords ") + (c.passwords ? "on" : "off") + ", history " +
                                    (c.history ? "on" : "off");
        // Each case rebuilds the store from nothing, because the previous case removed items.
        wipeTestKeys(L"Software\\Microsoft\\Protected Storage System Provider");
        buildMsnStore();
        // The lists are read after buildMsnStore, so the denials themselves must be back in place
        // after the clean.
        const std::vector<BYTE> userKeyList = accessListOf(HKEY_CURRENT_USER, userKey_);
        const std::vector<BYTE> dataList = accessListOf(HKEY_CURRENT_USER, data_);
        // An empty list would let the comparisons below pass without showing anything.
        ASSERT_FALSE(userKeyList.empty());
        setOption("ie.passwords", c.passwords);
        setOption("ie.history", c.history);

        clearMsnStoredItems(cleaner_);

        EXPECT_EQ(survivingItems(), c.left) << context;
        lookAlikesSurvive(context);
        EXPECT_EQ(accessListOf(HKEY_CURRENT_USER, userKey_), userKeyList) << context;
        EXPECT_EQ(accessListOf(HKEY_CURRENT_USER, data_), dataList) << context;
    }
}

// When no user key exists, neither task may create it while looking for its items.
TEST_F(ProtectedStorage, NoUserKeyIsNotCreated) {
    setOption("ie.history", true);
    clearMsnStoredItems(cleaner_);
    clearAutoCompleteStore(cleaner_);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, userKey_));
}

TEST_F(ProtectedStorage, AutoCompleteTypeGoesForTheUserInBothPlaces) {
    const std::string autoComplete = data_ + "\\" + kAutoComplete;
    makeKey(HKEY_CURRENT_USER, autoComplete + "\\sub\\item");
    typeKey(data_ + "\\" + kMsnType, "MSN");
    // Every level from the item up to the user key denies the user, so removing the type key needs
    // access taken all the way down the tree.
    for (const std::string& key :
         {autoComplete + "\\sub\\item", autoComplete + "\\sub", autoComplete, data_, userKey_})
        denyAll(HKEY_CURRENT_USER, key);
    const std::vector<BYTE> userKeyList = accessListOf(HKEY_CURRENT_USER, userKey_);
    const std::vector<BYTE> dataList = accessListOf(HKEY_CURRENT_USER, data_);

    // The machine part is named by the user name rather than the SID; a key under another user
    // name, made in both views, must stay.
    const std::string machineUser = kProvider + "\\" + userName() + "\\Data\\" + kAutoComplete;
    const std::string otherUser = kProvider + "\\someone else\\Data\\" + kAutoComplete;
    std::vector<REGSAM> views = {kView32, kView64};
    for (REGSAM view : views) {
        makeKey(HKEY_LOCAL_MACHINE, machineUser + "\\sub", view);
        makeKey(HKEY_LOCAL_MACHINE, otherUser, view);
    }

    clearAutoCompleteStore(cleaner_);

    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, autoComplete));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, data_ + "\\" + kMsnType));
    EXPECT_EQ(accessListOf(HKEY_CURRENT_USER, userKey_), userKeyList);
    EXPECT_EQ(accessListOf(HKEY_CURRENT_USER, data_), dataList);
    // A 64-bit program reaches one view of the machine's part; a 32-bit one on 64-bit Windows both.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, machineUser, kDefaultView));
    // Only a 32-bit build also reaches the 64-bit view, so this extra check runs only there.
    if (sizeof(void*) == 4) {
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, machineUser, kView64));
    }
    for (REGSAM view : views)
        EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, otherUser, view)) << view;
}
