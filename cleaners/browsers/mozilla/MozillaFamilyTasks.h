// The clean tasks of the Firefox family, Mozilla and Netscape, each named after the option that
// gates it. A Firefox-family task works on its row's browser.
#pragma once

#include "options/FirefoxBrowsers.h"

class Cleaner;

void firefoxHistory(Cleaner& cleaner, const FirefoxBrowser& browser); // reads the browser's bookmarks option
void firefoxPurgeDeleted(Cleaner& cleaner, const FirefoxBrowser& browser);
void firefoxCache(Cleaner& cleaner, const FirefoxBrowser& browser);
void firefoxCookies(Cleaner& cleaner, const FirefoxBrowser& browser);
void firefoxPasswords(Cleaner& cleaner, const FirefoxBrowser& browser);
void firefoxDownloads(Cleaner& cleaner, const FirefoxBrowser& browser);

void mozillaHistory(Cleaner& cleaner);
void mozillaCache(Cleaner& cleaner);
void mozillaCookies(Cleaner& cleaner);
void mozillaPasswords(Cleaner& cleaner);
void mozillaDownloads(Cleaner& cleaner);

void netscapeHistory(Cleaner& cleaner); // the Mozilla history task included
void netscapeCache(Cleaner& cleaner);
void netscapeCookies(Cleaner& cleaner);
void netscapePasswords(Cleaner& cleaner);
void netscapeDownloads(Cleaner& cleaner);
