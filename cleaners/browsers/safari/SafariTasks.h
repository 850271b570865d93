// The Safari clean tasks, each named after the option that gates it.
#pragma once

class Cleaner;

void safariHistory(Cleaner& cleaner);
void safariCache(Cleaner& cleaner);
void safariCookies(Cleaner& cleaner);
void safariPasswords(Cleaner& cleaner);
void safariDownloads(Cleaner& cleaner);
