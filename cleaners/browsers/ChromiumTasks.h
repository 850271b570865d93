// What each option removes from every profile of a browser built on the Chromium engine, given
// its "User Data" folder (ChromiumProfiles.h). Only files the browser rebuilds by itself go:
// Bookmarks, Preferences, Extensions and the other options' files always stay.
#pragma once

class Cleaner;

void clearChromiumHistory(Cleaner& cleaner, const char* userData);
void clearChromiumCache(Cleaner& cleaner, const char* userData);
void clearChromiumCookies(Cleaner& cleaner, const char* userData);
void clearChromiumPasswords(Cleaner& cleaner, const char* userData);
