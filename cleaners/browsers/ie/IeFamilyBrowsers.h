// The traces of the browsers built on Internet Explorer that keep their own files: Maxthon 2 and
// AOL Explorer. Part of the Internet Explorer history task.
#pragma once

class Cleaner;

// Maxthon's history, form, session files and the typed addresses in its configuration, in its
// install folder and in the virtual store that Windows redirects it to.
void clearMaxthon(Cleaner& cleaner);
void clearAolExplorer(Cleaner& cleaner);
