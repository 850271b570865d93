// The identity of the user who runs the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The binary SID of the process token's user; empty on failure.
std::vector<BYTE> currentUserSid();
// "S-1-" + identifier authority + "-" + each sub-authority, in decimal. Only the authority's lowest
// byte is used, which covers every authority Windows assigns (S-1-5-... for users).
std::string sidToString(const void* sid);
