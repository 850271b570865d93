// What each option removes from every profile of a browser built on the Chromium engine, given
// its "User Data" folder (ChromiumProfiles.h). Only files the browser rebuilds by itself go:
// Bookmarks, Preferences, Extensions and the other options' files always stay, and "Web Data",
// which also keeps the search engines, loses its stored secrets and form entries alone.
#pragma once

class Cleaner;

void clearChromiumHistory(Cleaner& cleaner, const char* userData);
void clearChromiumCache(Cleaner& cleaner, const char* userData);
void clearChromiumCookies(Cleaner& cleaner, const char* userData);
void clearChromiumPasswords(Cleaner& cleaner, const char* userData);
