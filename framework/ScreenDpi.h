// The screen's resolution. The program declares itself aware of the system's resolution, so it
// draws its own pictures and fixed lengths for it; dialogs grow by their dialog units alone.
#pragma once

// Dots per inch of the screen (96 at 100 %): one value for the whole session, read the way
// Windows XP offers it.
int screenDpi();
// A length given for 96 dots per inch, at this resolution.
int scaledToDpi(int pixels, int dpi);
