#include "app/WindowGeometry.h"

#include <algorithm>

Box fitWindowBox(long left, long top, long width, long height, const Box& area, long minWidth,
                 long minHeight) {
    const long w = std::max(std::min(width, area.width()), std::min(minWidth, area.width()));
    const long h = std::max(std::min(height, area.height()), std::min(minHeight, area.height()));
    long x = left;
    long y = top;
    if (x < area.left || x + w > area.right) x = std::max(area.left, std::min(x, area.right - w));
    if (y < area.top || y + h > area.bottom) y = std::max(area.top, std::min(y, area.bottom - h));
    return {x, y, x + w, y + h};
}

SplitterRange splitterRange(long clientWidth, long pageWidth, long narrowestTree) {
    return {narrowestTree, std::max(5L, clientWidth - pageWidth - 3)};
}

long clampSplitter(long position, const SplitterRange& range) {
    return std::max(range.minimum, std::min(position, range.maximum));
}
