// Internet Explorer's URL history store, reached through its COM object.
#pragma once

// Creates the URL history object and asks it to clear the history. False when the object could
// not be created; what ClearHistory answers is not reported.
bool clearUrlHistory();
