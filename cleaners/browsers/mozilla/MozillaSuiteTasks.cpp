// The tasks of the Mozilla suite and of Netscape, which keeps the suite's profile layout: the same
// steps, each on its own browser's folder lists.
#include "cleaners/browsers/CookieStores.h"
#include "cleaners/browsers/mozilla/MozillaFamilyTasks.h"
#include "cleaners/browsers/mozilla/MozillaProfileFiles.h"
#include "cleaners/browsers/mozilla/MozillaProfiles.h"
#include "engine/platform/FileSystem.h"

namespace {

void clearSuiteHistory(Cleaner& cleaner, const FolderList& folders) {
    cleaner.removeFileInFolders("history.dat", folders);
    clearUrlBarHistory(cleaner, folders);
    clearDownloadFolderPrefs(cleaner, folders);
}

// Only the cache folder that a profile's preferences name; a profile without one loses nothing.
void clearSuiteCache(Cleaner& cleaner, const FolderList& folders) {
    for (const std::string& folder : folders) {
        const std::string prefs = folder + "\\prefs.js";
        if (fileExists(prefs)) clearCustomCache(cleaner, prefs);
    }
}

// The cookies file loses the lines of hosts not kept; the cookie permissions (which sites may set
// cookies) hold no cookie and go as they are.
void clearSuiteCookies(Cleaner& cleaner, const FolderList& folders) {
    const CookieKeepList* list = cleaner.cookiesToKeep();
    if (!list) return;
    clearNetscapeCookieFiles(cleaner, *list, folders);
    cleaner.removeFileInFolders("cookperm.txt", folders);
}

} // namespace

void mozillaHistory(Cleaner& cleaner) {
    clearSuiteHistory(cleaner, mozillaDeepFolders(cleaner));
}

void mozillaCache(Cleaner& cleaner) {
    clearSuiteCache(cleaner, mozillaDeepFolders(cleaner));
}

void mozillaCookies(Cleaner& cleaner) {
    clearSuiteCookies(cleaner, mozillaDeepFolders(cleaner));
}

// The numbered signon files of every profile; the install directories keep theirs.
void mozillaPasswords(Cleaner& cleaner) {
    const std::string root = mozillaProfilesRoot();
    if (!root.empty()) cleaner.removeNumberedSignonFiles(root);
}

void mozillaDownloads(Cleaner& cleaner) {
    cleaner.removeFileInFolders("downloads.rdf", mozillaRootAndDeepFolders(cleaner));
}

// The whole Mozilla history task runs as part of this one, whatever the Mozilla option says.
void netscapeHistory(Cleaner& cleaner) {
    clearSuiteHistory(cleaner, netscapeDeepFolders(cleaner));
    mozillaHistory(cleaner);
}

void netscapeCache(Cleaner& cleaner) {
    clearSuiteCache(cleaner, netscapeDeepFolders(cleaner));
}

void netscapeCookies(Cleaner& cleaner) {
    clearSuiteCookies(cleaner, netscapeDeepFolders(cleaner));
}

void netscapePasswords(Cleaner& cleaner) {
    const std::string root = netscapeProfilesRoot();
    if (!root.empty()) cleaner.removeFilesBySuffix(root, ".r7u", true);
}

void netscapeDownloads(Cleaner& cleaner) {
    cleaner.removeFileInFolders("downloads.rdf", netscapeRootAndDeepFolders(cleaner));
}
