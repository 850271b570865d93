#include "options/OptionSet.h"

#include <gtest/gtest.h>

TEST(Password, StoresTheUpperCaseSha256OfTheBytes) {
    OptionSet options;
    options.resetToDefaults();
    options.setPassword("abc");
    EXPECT_EQ("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
              options.settings.passwordHash);
    options.setPassword("");
    EXPECT_EQ("E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855",
              options.settings.passwordHash);
}

TEST(Password, ChecksAgainstTheStoredHash) {
    OptionSet options;
    options.resetToDefaults();
    EXPECT_FALSE(options.checkPassword("")) << "no password set: nothing matches the empty hash";
    options.setPassword("s3cret");
    EXPECT_TRUE(options.checkPassword("s3cret"));
    EXPECT_FALSE(options.checkPassword("S3cret"));
    EXPECT_FALSE(options.checkPassword("s3cret "));
    EXPECT_FALSE(options.checkPassword(""));
}
