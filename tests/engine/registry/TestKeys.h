// Test keys built and checked with the plain registry calls, independent of the code under test.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Views named explicitly, so that a test says which copy of a key it means.
const REGSAM kView32 = KEY_WOW64_32KEY;
const REGSAM kView64 = KEY_WOW64_64KEY;
// The view a process reaches without a view flag.
const REGSAM kDefaultView = sizeof(void*) == 8 ? kView64 : kView32;

void makeKey(HKEY root, const std::string& path, REGSAM view = 0);
void makeValue(HKEY root, const std::string& path, const std::string& name, const std::string& text,
               REGSAM view = 0);
bool keyExists(HKEY root, const std::string& path, REGSAM view = 0);
bool valueExists(HKEY root, const std::string& path, const std::string& name, REGSAM view = 0);

// Makes `path` a registry link to the existing key `target` (both below `root`).
void makeKeyLink(HKEY root, const std::string& path, const std::string& target, REGSAM view = 0);

// Removes the tree in the given view whatever its access lists say (the owner may always rewrite
// them) and whatever its names are.
void wipeKey(HKEY root, const std::wstring& path, REGSAM view);
// Both views, both test roots.
void wipeTestKeys(const std::wstring& path);

// A self-relative descriptor holding only the key's access list; empty when it cannot be read.
std::vector<BYTE> accessListOf(HKEY root, const std::string& path);
// Replaces the key's access list by one that grants nothing: only the owner's implicit rights remain.
void denyAll(HKEY root, const std::string& path);
