// The clean tasks of the traces Windows keeps for the current user, each named after the option
// that gates it; the caller tests the option. Every failure is ignored and reported nowhere.
#pragma once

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
