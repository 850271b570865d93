// The steps for what Firefox has kept in each profile since it left the layout of its first
// versions, each on a list of profile folders (FirefoxProfileFolders.h).
#pragma once

#include "engine/run/Cleaner.h"
#include "options/CookieKeepList.h"

// history: the places database scrubbed with favicons.sqlite beside it (bookmarked pages keep
// their rows and icons), or with the bookmarks option both removed whole.
void scrubFirefoxHistoryStores(Cleaner& cleaner, const FolderList& folders);
void removeFirefoxHistoryStores(Cleaner& cleaner, const FolderList& folders);
// history: the form history, the last session and its backups.
void removeFirefoxFormsAndSessions(Cleaner& cleaner, const FolderList& folders);
// cache: the cache folders' whole content.
void emptyFirefoxCacheFolders(Cleaner& cleaner, const FolderList& folders);
// cookies: the cookies database (removed whole with an empty keep list, otherwise the rows of
// hosts not kept), and the site data of web origins whose host the list does not keep.
void clearFirefoxCookieStores(Cleaner& cleaner, const CookieKeepList& list, const FolderList& folders);
// downloads: the download list that later versions keep in the places database.
void scrubFirefoxDownloadStores(Cleaner& cleaner, const FolderList& folders);
// passwords: the saved logins, never the key and certificate databases.
void removeFirefoxLoginStores(Cleaner& cleaner, const FolderList& folders);
