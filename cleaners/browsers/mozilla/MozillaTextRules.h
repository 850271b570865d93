// What the Mozilla-family cleaners cut out of the text files of a profile: the folder settings of
// prefs.js and the address-bar history of localstore.rdf; and where prefs.js puts the cache.
#pragma once

#include "engine/stores/SpanRule.h"

#include <string>
#include <vector>

// The prefs.js settings that remember download and open folders, in the order they are emptied.
const std::vector<std::string>& downloadFolderKeys();

// Empties the value of the first setting named `key`, keeping its quotes and the line's end:
// user_pref("browser.download.dir", "C:\\Downloads"); becomes user_pref("browser.download.dir", "");
SpanRule downloadFolderRule(const std::string& key);

// Empties the address-bar history sequence, keeping the element: its opening tag and "</RDF:Seq>".
SpanRule urlBarHistoryRule();

// The cache parent folder that prefs.js names, as written there (backslashes doubled); empty when
// the setting is absent or unterminated, or when it is no plain path (a control character, a device path).
std::string customCacheParent(const std::string& prefsText);
