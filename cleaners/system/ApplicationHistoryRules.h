// What the application clean tasks remove, as data: the Office registry steps, the statements run
// on the Skype and Acrobat databases, and the rules that pick files and folders. No Windows API.
#pragma once

#include "engine/stores/IniEdit.h"
#include "engine/stores/ScrubStatement.h"
#include "engine/stores/XmlEdit.h"
#include "engine/stores/SpanRule.h"

#include <optional>
#include <string>
#include <vector>

// One registry step of the Office clean. Below each Office key: the child path is deleted as a tree
// below every direct sub-key of "Software\Microsoft\Office"; otherwise `path` is a whole key of the
// current user.
struct OfficeRegistryStep {
    bool belowEachOfficeKey;
    std::string path;
};

// Every registry step of the Office clean in order: the Office document dialogs, then per product
// the 19 dialogs with their two histories and the product's own lists, then Paint and WordPad.
std::vector<OfficeRegistryStep> officeRegistrySteps();

// The Office programs that keep a "File MRU" and a "Place MRU" of their own, and below "User MRU" one
// pair for each account signed in to Office.
const std::vector<std::string>& officeRecentListPrograms();
const std::vector<std::string>& officeRecentLists();

// The shortcuts Office leaves in its Recent folder for the documents opened: "*.lnk" (any case),
// except the "Welcome to ..." shortcuts that Office itself puts there.
bool isOfficeRecentShortcut(const std::string& fileName);

// What the VLC clean takes out of vlc-qt-interface.ini: the recent media, the last folder of the
// file dialog and the last network address typed.
const std::vector<IniTarget>& vlcRecentTargets();

// The elements of Notepad++'s config.xml whose children are its histories: the recent files and
// the find dialog's searched texts, replacements, folders and filters.
const std::vector<XmlPath>& notepadPlusPlusHistories();

// Statements for the Skype database of a profile.
std::vector<ScrubStatement> skypeCallStatements();
std::vector<ScrubStatement> skypeChatStatements();

// The recently dialled numbers between "<LastDialedNumbers>" and its closing tag: cut, leaving
// the element empty. Nothing when either tag is missing or the element is already empty.
std::optional<Span> lastDialedNumbersSpan(const std::string& text);

// Statements for the Acrobat organizer databases: the files outside every collection, or the
// collections themselves.
std::vector<ScrubStatement> acrobatHistoryStatements();
std::vector<ScrubStatement> acrobatCollectionsStatements();

// Files whose names begin with "Organizer" (case as written) are organizer databases.
bool isAcrobatOrganizerName(const std::string& fileName);

// The Acrobat folder derived from the roaming application-data folder, with every "Roaming" turned
// into "LocalLow\Adobe\Acrobat". Empty when the path has no "Roaming" component: the replacement
// would then leave the application-data folder itself, which the Acrobat tasks must never touch.
std::string acrobatFolderFromAppData(const std::string& appData);

// The Google Desktop programs, upper case, in the order they are looked for.
const std::vector<std::string>& googleDesktopPrograms();
