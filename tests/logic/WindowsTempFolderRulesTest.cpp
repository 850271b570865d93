#include "cleaners/system/WindowsTempFolderRules.h"

#include <gtest/gtest.h>

TEST(WindowsTempFolderRules, TempBesideAHistoryFolderNamedExactlyHistory) {
    const struct {
        const char* history;
        const char* temp;
    } cases[] = {
        {"C:\\Documents and Settings\\u1\\Local Settings\\History",
         "C:\\Documents and Settings\\u1\\Local Settings\\Temp"},
        {"C:\\Users\\u1\\AppData\\Local\\Microsoft\\Windows\\History",
         "C:\\Users\\u1\\AppData\\Local\\Microsoft\\Windows\\Temp"},
        {"D:\\History", "D:\\Temp"},
        {"C:\\Local Settings\\history", ""}, // the name is compared case-sensitively
        {"C:\\Local Settings\\HISTORY", ""},
        {"C:\\Local Settings\\History2", ""},
        {"C:\\Local Settings\\My History", ""},
        {"C:\\History\\Other", ""},
        {"\\History", ""}, // no parent before the backslash
        {"History", ""},
        {"", ""}, // unresolved: never "\Temp" at the drive's root
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.temp, tempBesideHistory(c.history)) << "history " << c.history;
}

TEST(WindowsTempFolderRules, TempInsideALocalAppDataFolderNamedLocalOrApplicationData) {
    const struct {
        const char* local;
        const char* temp;
    } cases[] = {
        {"C:\\Users\\u1\\AppData\\Local", "C:\\Users\\u1\\AppData\\Local\\Temp"},
        {"C:\\Documents and Settings\\u1\\Local Settings\\Application Data",
         "C:\\Documents and Settings\\u1\\Local Settings\\Application Data\\Temp"},
        {"D:\\Local", "D:\\Local\\Temp"},
        {"C:\\Users\\u1\\AppData\\local", ""},
        {"C:\\Users\\u1\\AppData\\Roaming", ""},
        {"\\\\server\\redirected\\u1", ""}, // a redirected folder
        {"C:\\Users\\u1\\Local\\Data", ""},
        {"C:\\x\\Application", ""},
        {"\\Local", ""},
        {"Local", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.temp, tempInLocalAppData(c.local)) << "local " << c.local;
}
