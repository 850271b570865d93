// Where the profiles of Firefox, Mozilla and Netscape lie, and the folder lists the clean tasks
// work through. Lists are built afresh on every call; a special folder that cannot be resolved
// contributes nothing to them.
#pragma once

#include "engine/run/Cleaner.h"
#include "options/FirefoxBrowsers.h"

#include <string>

// The profile roots; empty when their special folder cannot be resolved. A Firefox-family
// browser's lie below its row's folder (Firefox's by default).
using FirefoxRow = const FirefoxBrowser&;
std::string
firefoxProfilesRoot(FirefoxRow browser = kFirefoxBrowsers[0]); // Application Data\Mozilla\Firefox\Profiles
std::string firefoxLocalProfilesRoot(
    FirefoxRow browser = kFirefoxBrowsers[0]); // Local Application Data\Mozilla\Firefox\Profiles
std::string mozillaProfilesRoot();             // Application Data\Mozilla\Profiles
std::string netscapeProfilesRoot();            // Application Data\Netscape\Nsb\Profiles

// The Firefox lists leave out the profiles that a running Firefox holds (FirefoxProfileFolders.h).
// Every folder below the Firefox root, at any depth.
FolderList firefoxDeepFolders(Cleaner& cleaner, FirefoxRow browser = kFirefoxBrowsers[0]);
// The profile folders directly below the Firefox root.
FolderList firefoxProfileFolders(Cleaner& cleaner, FirefoxRow browser = kFirefoxBrowsers[0]);
// The Firefox root itself, then its profile folders.
FolderList firefoxRootAndProfileFolders(Cleaner& cleaner, FirefoxRow browser = kFirefoxBrowsers[0]);
// The profile folders below the roaming root, then those below the local root.
FolderList firefoxCacheProfileFolders(Cleaner& cleaner, FirefoxRow browser = kFirefoxBrowsers[0]);

// Every folder below the Mozilla root, then every folder below each install directory that the
// registry records (once per version that records it); the install directories themselves never.
// A recorded folder that does not hold the browser's executable, or is not safe to walk (see
// engine/files/InstallDirectories.h), is left out.
FolderList mozillaDeepFolders(Cleaner& cleaner);
// The Mozilla root, then the deep list.
FolderList mozillaRootAndDeepFolders(Cleaner& cleaner);
// The same for Netscape.
FolderList netscapeDeepFolders(Cleaner& cleaner);
FolderList netscapeRootAndDeepFolders(Cleaner& cleaner);
