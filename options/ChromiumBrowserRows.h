// The browsers built on the Chromium engine, one row each. Defines only: windres reads the rows
// as well, to make each browser's page from the one template (pages/ChromiumPage.rc).
//
// A row: option scope, page label (the page's group box and its tree item), program name (the
// process guard's prompts), executable, "User Data" folder below the local application data,
// category bit, page id, dialog id, and the page's check boxes: history, cache, cookies,
// passwords and the hidden downloads box. A bit is the settings file's: a new browser takes the
// category words' next free bit.
#pragma once

#define QV_CHROMIUM_BROWSERS(ROW)                                                                            \
    ROW("chrome", "Google Chrome", "Chrome", "chrome.exe", "\\Google\\Chrome\\User Data", 0x100, 366, 163,   \
        1033, 1035, 1037, 1038, 1039)                                                                        \
    ROW("edge", "Microsoft Edge", "Microsoft Edge", "msedge.exe", "\\Microsoft\\Edge\\User Data", 0x200,     \
        367, 181, 1160, 1161, 1162, 1163, 1164)                                                              \
    ROW("brave", "Brave", "Brave", "brave.exe", "\\BraveSoftware\\Brave-Browser\\User Data", 0x400, 368,     \
        182, 1165, 1166, 1167, 1168, 1169)                                                                   \
    ROW("vivaldi", "Vivaldi", "Vivaldi", "vivaldi.exe", "\\Vivaldi\\User Data", 0x800, 369, 183, 1170, 1171, \
        1172, 1173, 1174)
