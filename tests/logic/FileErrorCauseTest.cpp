#include "framework/FileErrorCause.h"

#include <gtest/gtest.h>

TEST(FileErrorCause, MapsTheErrorsAUserMeets) {
    const struct {
        std::uint32_t error;
        int cause;
    } cases[] = {
        {2, 2},  {3, 3},   {5, 5},   {32, 11}, {33, 12},    {112, 13},
        {19, 5}, {123, 3}, {21, 10}, {267, 3}, {999999, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cause, fileErrorCause(c.error)) << "error " << c.error;
    EXPECT_EQ("File open error 11", fileOpenErrorText(32));
}
