// The Chrome clean tasks, each named after the option that gates it. Only the "Default" profile is
// visited; other profiles keep everything.
#pragma once

class Cleaner;

void chromeHistory(Cleaner& cleaner);
void chromeCache(Cleaner& cleaner);
void chromeCookies(Cleaner& cleaner);
void chromePasswords(Cleaner& cleaner);
