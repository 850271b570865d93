// The Internet Explorer family's history, passwords, Most Popular Sites and last-session tasks.
#pragma once

class Cleaner;

void clearIeHistory(Cleaner& cleaner);
void clearIePasswords(Cleaner& cleaner);
void clearIeMostPopularSites(Cleaner& cleaner);
void clearIeLastSession(Cleaner& cleaner);
