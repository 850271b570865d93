// The clean tasks of the histories that applications keep, each named after the option that gates
// it; the caller tests the option. Every failure is ignored and reported nowhere.
#pragma once

#include "engine/run/Cleaner.h"

#include <string>
#include <vector>

// Registry lists and the folders beside them: ApplicationRegistryHistory.cpp.
void appsToolbarSearch(Cleaner& cleaner);
void appsOfficeMru(Cleaner& cleaner);
void appsMediaPlayer(Cleaner& cleaner);
void appsAcrobatReaderRecent(Cleaner& cleaner);
void appsAcrobatRecent(Cleaner& cleaner);

// 7-Zip, WinRAR, Remote Desktop Connection, VLC and Notepad++: ApplicationListsToday.cpp. The
// lists of VLC and Notepad++ are in settings files that stay whole, and say so, while their
// program runs.
void appsSevenZip(Cleaner& cleaner);
void appsWinRar(Cleaner& cleaner);
void appsRemoteDesktop(Cleaner& cleaner);
void appsVlc(Cleaner& cleaner);
void appsNotepadPlusPlus(Cleaner& cleaner);

// Asks the user to close Google Desktop while it runs: GoogleDesktopHistory.cpp.
void appsGoogleDesktop(Cleaner& cleaner);

// The Skype profiles below the Skype folder (never a database in the Skype folder itself):
// SkypeHistory.cpp. They do not check whether Skype runs; their callers do where it matters.
void appsSkypeCalls(Cleaner& cleaner);
void appsSkypeChats(Cleaner& cleaner);
void appsSkypePurge(Cleaner& cleaner);
// Empties the dialled-numbers element of each folder's "config.xml"; a file that cannot be opened
// ends the step for the folders after it.
void clearLastDialedNumbers(Cleaner& cleaner, const FolderList& folders);

// The Acrobat organizer: AcrobatOrganizers.cpp. All three do nothing where the application-data
// folder has no "Roaming" component.
void appsAcrobatHistory(Cleaner& cleaner);
void appsAcrobatCollections(Cleaner& cleaner);
void appsAcrobatHistoryAndCollections(Cleaner& cleaner);
// Runs the statements on every file below the folder whose name begins with "Organizer".
void scrubAcrobatOrganizers(Cleaner& cleaner, const std::string& folder,
                            const std::vector<ScrubStatement>& statements);
