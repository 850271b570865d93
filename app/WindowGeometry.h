// Keeps saved window geometry usable: settings.dat may hold anything.
#pragma once

struct Box {
    long left, top, right, bottom;
    long width() const { return right - left; }
    long height() const { return bottom - top; }
};

// The saved rectangle, made to fit the visible area: at least the minimum size, at most the
// area's size, and moved inside when it does not lie within the area. A rectangle that already
// fits is returned unchanged.
Box fitWindowBox(long left, long top, long width, long height, const Box& area, long minWidth,
                 long minHeight);

// The splitter's allowed range: from the tree's narrowest width to what leaves the page its width,
// never below 5.
struct SplitterRange {
    long minimum, maximum;
};
SplitterRange splitterRange(long clientWidth, long pageWidth, long narrowestTree);
// A saved splitter position brought into the range (a maximum below the minimum gives the minimum).
long clampSplitter(long position, const SplitterRange& range);
