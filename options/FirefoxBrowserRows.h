// The browsers of the Firefox family, one row each. Defines only: windres reads the rows as well,
// to make each browser's page from the one template (pages/FirefoxPage.rc).
//
// A row: option scope, page label (the page's group box and its tree item), program name (the
// process guard's prompts and the report), executable, the class of its windows for a browser
// whose titles do not name it (nullptr for Firefox, known by its titles), its folder below both
// the roaming and the local application data (profiles.ini and Profiles\ below it), category bit,
// page id, dialog id, and the page's check boxes: history, bookmarks, cache, cookies, passwords,
// downloads and the purge of deleted history entries. A bit is the settings file's: a new browser
// takes the category words' next free bit.
#pragma once

#define QV_FIREFOX_BROWSERS(ROW)                                                                             \
    ROW("firefox", "Mozilla Firefox", "Firefox", "firefox.exe", nullptr, "\\Mozilla\\Firefox", 0x010, 361,   \
        142, 940, 977, 941, 953, 960, 973, 978)                                                              \
    ROW("librewolf", "LibreWolf", "LibreWolf", "librewolf.exe", "MozillaWindowClass", "\\librewolf",         \
        0x10000, 355, 214, 1420, 1421, 1422, 1423, 1424, 1425, 1426)                                         \
    ROW("waterfox", "Waterfox", "Waterfox", "waterfox.exe", "MozillaWindowClass", "\\Waterfox", 0x20000,     \
        356, 215, 1430, 1431, 1432, 1433, 1434, 1435, 1436)                                                  \
    ROW("floorp", "Floorp", "Floorp", "floorp.exe", "MozillaWindowClass", "\\Floorp", 0x40000, 357, 216,     \
        1440, 1441, 1442, 1443, 1444, 1445, 1446)                                                            \
    ROW("palemoon", "Pale Moon", "Pale Moon", "palemoon.exe", "MozillaWindowClass",                          \
        "\\Moonchild Productions\\Pale Moon", 0x80000, 358, 217, 1450, 1451, 1452, 1453, 1454, 1455, 1456)
