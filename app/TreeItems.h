// The items of the navigation tree's two views, as data.
#pragma once

#include <vector>

enum TreeView : int { kTreeViewNone = -1, kTreeViewOptions = 0, kTreeViewHelp = 1 };

struct TreeItemSpec {
    const char* text;
    int pageId; // the item data: the page the item shows
    int mapKey; // the key under which the item map keeps it
    int parent; // index of the parent item in the list, -1 for a root
};

const std::vector<TreeItemSpec>& treeItems(int view);
// The item selected after a rebuild.
int firstPageOf(int view);

// Expansion kept in general.treeState: 0x1 "What to Clear", 0x4 "Settings".
const unsigned kTreeStateWhatToClear = 0x1;
const unsigned kTreeStateSettings = 0x4;
