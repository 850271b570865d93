// The clean tasks of Chrome and of the browsers built on the same engine, each named after the
// option that gates it. Every profile of the browser is visited (ChromiumProfiles.h).
#pragma once

class Cleaner;

void chromeHistory(Cleaner& cleaner);
void chromeCache(Cleaner& cleaner);
void chromeCookies(Cleaner& cleaner);
void chromePasswords(Cleaner& cleaner);

void edgeHistory(Cleaner& cleaner);
void edgeCache(Cleaner& cleaner);
void edgeCookies(Cleaner& cleaner);
void edgePasswords(Cleaner& cleaner);

void braveHistory(Cleaner& cleaner);
void braveCache(Cleaner& cleaner);
void braveCookies(Cleaner& cleaner);
void bravePasswords(Cleaner& cleaner);

void vivaldiHistory(Cleaner& cleaner);
void vivaldiCache(Cleaner& cleaner);
void vivaldiCookies(Cleaner& cleaner);
void vivaldiPasswords(Cleaner& cleaner);
