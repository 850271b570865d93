#include "tests/cleaners/TaskKeyFixture.h"

#include "engine/run/Cleaner.h"
#include "tests/engine/registry/TestKeys.h"

#include <gtest/gtest.h>

void expectEachTaskRemovesOnlyItsKeys(Cleaner& cleaner, const std::vector<CleanStep>& tasks,
                                      const std::vector<FixtureKey>& keys, void (*wipe)()) {
    for (CleanStep task : tasks) {
        for (const FixtureKey& key : keys)
            makeValue(HKEY_CURRENT_USER, key.path, "v", "trace");
        ASSERT_TRUE(cleaner.perform(task, nullptr)) << cleanStepName(task);
        for (const FixtureKey& key : keys) {
            if (key.removedBy == task)
                EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, key.path))
                    << cleanStepName(task) << ": " << key.path;
            else
                EXPECT_TRUE(valueExists(HKEY_CURRENT_USER, key.path, "v"))
                    << cleanStepName(task) << " must keep " << key.path;
        }
        wipe();
    }
}
