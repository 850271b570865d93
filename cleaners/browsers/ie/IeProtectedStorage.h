// Internet Explorer's entries in Protected Storage: the AutoComplete data type, and the items
// MSN Explorer stores under its own data type. The keys are protected by access lists that the
// steps open to the user for the time of the work and put back afterwards.
#pragma once

class Cleaner;

// Removes the AutoComplete data type of the current user (its key under the user's SID text, and
// the one under the user's name in the machine's part of the registry).
void clearAutoCompleteStore(Cleaner& cleaner);

// Removes the items of the "MSN" data type and subtype: site-address items when ie.passwords is
// on, all others when ie.history is on. The item "MARSUSERPROTECTEDINFO" always stays.
void clearMsnStoredItems(Cleaner& cleaner);
