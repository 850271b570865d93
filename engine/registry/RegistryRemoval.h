// Registry removal for the clean tasks: whole key trees, single keys and values, in the default view
// and, for a 32-bit program on 64-bit Windows, in the 64-bit view as well. Failures are ignored
// unless a result is returned.
//
// The names deleteKey and deleteValue also exist in engine/platform/Registry.h as single calls on one
// view that return the LSTATUS; the operations here live in their own namespace so that a call says
// which of the two it means: registry_removal::deleteKey(root, key) or ::deleteKey(root, key, view).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace registry_removal {

// True when the 64-bit view is also cleaned. Determined on first use from the process's WOW64
// state; the main window's initialisation may set it.
bool registryWow64();
void setRegistryWow64(bool wow64);

// True when the key is gone in the default view or, under WOW64, in the 64-bit view.
bool deleteKeyTree(HKEY root, const std::string& subKey);
// True when the key with all its sub-keys was deleted or was absent. A sub-key that cannot be
// deleted stops the deletion with false; what was deleted before it stays deleted.
bool deleteKeyTreeDefaultView(HKEY root, const std::string& subKey);
// The same in the 64-bit view; false without touching the registry where the system has no view
// flag for deletion.
bool deleteKeyTree64(HKEY root, const std::string& subKey);

// Deletes a key without sub-keys, also in the 64-bit view under WOW64.
void deleteKey(HKEY root, const std::string& subKey);

// Deletes the value in the default view and, under WOW64 and only when the default-view key could be
// opened, in the 64-bit view too. The clean tasks name keys of the current user.
void deleteValue(const std::string& subKeyOfCurrentUser, const std::string& valueName);
void deleteValue(HKEY root, const std::string& subKey, const std::string& valueName);

// Each appends the text of values of a key of the current user, each value only when present and
// not empty: an empty folder text would make the callers work relative to the drive's root.
// "Last Directory2", then "Last Directory3".
void readLastDirectories(const std::string& subKeyOfCurrentUser, std::vector<std::string>& folders);
// "Folder".
void readFolderValue(const std::string& subKeyOfCurrentUser, std::vector<std::string>& folders);
// "Install Directory" of <key>\<S>\Main for every sub-key S, in enumeration order.
void readInstallDirectories(const std::string& subKeyOfCurrentUser, std::vector<std::string>& folders);

} // namespace registry_removal
