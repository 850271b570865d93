// The clean tasks of the traces Windows keeps for the current user, each named after the option
// that gates it; the caller tests the option. Every failure is ignored and reported nowhere.
#pragma once

#include <string>

class Cleaner;

// Registry lists: WindowsRegistryHistory.cpp.
void windowsRecentDocuments(Cleaner& cleaner);
void windowsRunHistory(Cleaner& cleaner);
void windowsSearchFiles(Cleaner& cleaner);
void windowsSearchComputers(Cleaner& cleaner);
void windowsUserAssist(Cleaner& cleaner);
void windowsStreams(Cleaner& cleaner);
void windowsOpenSaveMru(Cleaner& cleaner);

// Folders: WindowsFolderHistory.cpp.
void windowsRecentItems(Cleaner& cleaner);
void windowsTempFolders(Cleaner& cleaner);
// The user's Recent folder, where the jump lists are kept too; empty when unresolved.
std::string recentItemsFolder();

// Registry: WindowsRegistryHistory.cpp.
void windowsExplorerSearch(Cleaner& cleaner);
void windowsFolderViews(Cleaner& cleaner);

// Windows 7 and later: WindowsShellHistory.cpp.
void windowsJumpLists(Cleaner& cleaner);
void windowsThumbnailCache(Cleaner& cleaner);
void windowsErrorReports(Cleaner& cleaner);
void windowsTimeline(Cleaner& cleaner);
