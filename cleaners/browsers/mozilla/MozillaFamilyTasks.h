// The clean tasks of Firefox, Mozilla and Netscape, each named after the option that gates it.
#pragma once

class Cleaner;

void firefoxHistory(Cleaner& cleaner); // reads firefox.bookmarks
void firefoxPurgeDeleted(Cleaner& cleaner);
void firefoxCache(Cleaner& cleaner);
void firefoxCookies(Cleaner& cleaner);
void firefoxPasswords(Cleaner& cleaner);
void firefoxDownloads(Cleaner& cleaner);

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
