// The Opera clean tasks, each named after the option that gates it.
#pragma once

class Cleaner;

void operaHistory(Cleaner& cleaner);
void operaCache(Cleaner& cleaner);
void operaCookies(Cleaner& cleaner);
void operaPasswords(Cleaner& cleaner);
void operaDownloads(Cleaner& cleaner);
void operaSpeedDial(Cleaner& cleaner);
