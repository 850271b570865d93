// Which temporary folders the temporary-folders task empties, derived from the special folders
// beside which Windows keeps them. Each rule answers an empty path when its folder is not one it
// recognises (an empty, unresolved folder included), and the step is then skipped.
#pragma once

#include <string>

// The "Temp" folder beside an Internet history folder whose last component is exactly "History"
// (case-sensitive): ...\Local Settings\History gives ...\Local Settings\Temp.
std::string tempBesideHistory(const std::string& historyFolder);

// The "Temp" folder inside a local application data folder whose last component is exactly "Local"
// or "Application Data"; a redirected folder of any other name gives none.
std::string tempInLocalAppData(const std::string& localAppDataFolder);
