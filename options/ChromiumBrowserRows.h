// The browsers built on the Chromium engine, one row each. Defines only: windres reads the rows
// as well, to make each browser's page from the one template (pages/ChromiumPage.rc).
//
// A row: option scope, page label (the page's group box and its tree item), program name (the
// process guard's prompts), executable, where the executable is installed (the process guard's
// install mark, ProcessGuardRules.h: nullptr for a browser known by its executable's name alone),
// its folder and the folder's layout: QV_USER_DATA for a "User Data" folder below the local
// application data with the profiles in it, QV_PROFILE_FOLDER for a folder below the roaming
// application data that is itself a profile (its cache below the local application data under the
// same name), category bit, page id, dialog id, and the page's check boxes: history, cache,
// cookies, passwords and the hidden downloads box. A bit is the settings file's: a new browser
// takes the category words' next free bit, so that a file written before it keeps it off.
#pragma once

// The layouts of a row's folder (numbers, as windres reads the rows too).
#define QV_USER_DATA 0
#define QV_PROFILE_FOLDER 1

#define QV_CHROMIUM_BROWSERS(ROW)                                                                            \
    ROW("chrome", "Google Chrome", "Chrome", "chrome.exe", nullptr, "\\Google\\Chrome\\User Data",           \
        QV_USER_DATA, 0x100, 366, 163, 1033, 1035, 1037, 1038, 1039)                                         \
    ROW("edge", "Microsoft Edge", "Microsoft Edge", "msedge.exe", nullptr, "\\Microsoft\\Edge\\User Data",   \
        QV_USER_DATA, 0x200, 367, 181, 1160, 1161, 1162, 1163, 1164)                                         \
    ROW("brave", "Brave", "Brave", "brave.exe", nullptr, "\\BraveSoftware\\Brave-Browser\\User Data",        \
        QV_USER_DATA, 0x400, 368, 182, 1165, 1166, 1167, 1168, 1169)                                         \
    ROW("vivaldi", "Vivaldi", "Vivaldi", "vivaldi.exe", nullptr, "\\Vivaldi\\User Data", QV_USER_DATA,       \
        0x800, 369, 183, 1170, 1171, 1172, 1173, 1174)                                                       \
    ROW("operaChromium", "Opera (Chromium)", "Opera", "opera.exe", "#|Programs\\Opera",                      \
        "\\Opera Software\\Opera Stable", QV_PROFILE_FOLDER, 0x1000, 351, 210, 1400, 1401, 1402, 1403, 1404) \
    ROW("operaGx", "Opera GX", "Opera GX", "opera.exe", "Opera GX\\#|Opera GX",                              \
        "\\Opera Software\\Opera GX Stable", QV_PROFILE_FOLDER, 0x2000, 352, 211, 1405, 1406, 1407, 1408,    \
        1409)                                                                                                \
    ROW("chromium", "Chromium", "Chromium", "chrome.exe", "Chromium\\Application", "\\Chromium\\User Data",  \
        QV_USER_DATA, 0x4000, 353, 212, 1410, 1411, 1412, 1413, 1414)                                        \
    ROW("yandex", "Yandex Browser", "Yandex Browser", "browser.exe", "YandexBrowser\\Application",           \
        "\\Yandex\\YandexBrowser\\User Data", QV_USER_DATA, 0x8000, 354, 213, 1415, 1416, 1417, 1418, 1419)
