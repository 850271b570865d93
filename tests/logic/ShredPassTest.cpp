#include "engine/files/PassBytes.h"
#include "engine/files/RandomGenerator.h"

#include <gtest/gtest.h>

TEST(RandomGenerator, FollowsTheUrandRecurrenceModulo2To31) {
    RandomGenerator random;
    random.seed(1);
    // x1 = 843314861 + 453816693, x2 and x3 by the same rule: the products overflow 32 bits.
    EXPECT_DOUBLE_EQ(1297131554.0 / 2147483648.0, random.next());
    EXPECT_DOUBLE_EQ(17103983.0 / 2147483648.0, random.next());
    EXPECT_DOUBLE_EQ(1426780792.0 / 2147483648.0, random.next());
}

TEST(RandomGenerator, SeedsThatAreNotPositiveAsSigned32BitSeedWithOne) {
    RandomGenerator unseeded;
    const double first = unseeded.next();
    for (std::uint32_t seed : {0u, 0x80000000u, 0xFFFFFFFFu}) {
        RandomGenerator random;
        random.seed(seed);
        EXPECT_DOUBLE_EQ(first, random.next()) << "seed " << seed;
    }
    RandomGenerator largest;
    largest.seed(0x7FFFFFFFu);
    EXPECT_DOUBLE_EQ(1757985480.0 / 2147483648.0, largest.next());
}

TEST(PassBytes, DodMethodComplementsTheFirstPassAndNeverWrites255Randomly) {
    const std::vector<std::string> dod = {"Random", "Complement", "Random"};
    RandomGenerator random;
    random.seed(1);
    const std::vector<std::uint8_t> bytes = passBytes(dod, random);
    ASSERT_EQ(3u, bytes.size());
    EXPECT_EQ(154, bytes[0]); // trunc(0.604 * 255)
    EXPECT_EQ(255 - 154, bytes[1]);
    EXPECT_EQ(2, bytes[2]);

    for (std::uint32_t seed = 1; seed < 200000; seed += 7) {
        random.seed(seed);
        const std::vector<std::uint8_t> b = passBytes(dod, random);
        ASSERT_NE(255, b[0]) << "seed " << seed;
        ASSERT_NE(255, b[2]) << "seed " << seed;
        ASSERT_EQ(255, b[0] + b[1]) << "seed " << seed;
    }
}

TEST(PassBytes, LiteralPassNames) {
    const struct {
        const char* name;
        int byte;
    } cases[] = {
        {"A", 'A'},     {"0", '0'}, {"01010101", 0x55}, {"11111111", 0xFF}, {"FF", 0xFF},
        {"0x1b", 0x1B}, {"7", '7'}, {"100", 0x00},      {"zz", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.byte, passLiteral(c.name)) << c.name;

    RandomGenerator random;
    EXPECT_EQ((std::vector<std::uint8_t>{0x55, 0xAA, 0x55}),
              passBytes({"01010101", "Complement", "Complement"}, random));
    EXPECT_EQ((std::vector<std::uint8_t>{255, 0}), passBytes({"Complement", "Complement"}, random));
}
