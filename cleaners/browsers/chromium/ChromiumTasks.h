// What each option removes from every profile of a browser built on the Chromium engine, given
// its row (ChromiumProfiles.h). Only files the browser rebuilds by itself go:
// Bookmarks, Preferences, Extensions and the other options' files always stay, and "Web Data",
// which also keeps the search engines, loses its stored secrets and form entries alone.
#pragma once

class Cleaner;
struct ChromiumBrowser;

void clearChromiumHistory(Cleaner& cleaner, const ChromiumBrowser& browser);
void clearChromiumCache(Cleaner& cleaner, const ChromiumBrowser& browser);
void clearChromiumCookies(Cleaner& cleaner, const ChromiumBrowser& browser);
void clearChromiumPasswords(Cleaner& cleaner, const ChromiumBrowser& browser);
