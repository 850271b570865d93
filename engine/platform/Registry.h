// Registry calls on UTF-8 names. Every call returns the LSTATUS; callers usually ignore it.
// Access masks are explicit; add KEY_WOW64_64KEY (0x100) for the 64-bit view.
#pragma once

#include "framework/Handle.h"

#include <string>
#include <vector>

LSTATUS openKey(HKEY root, const std::string& subKey, REGSAM access, RegKey& key);
LSTATUS createKey(HKEY root, const std::string& subKey, REGSAM access, RegKey& key);

// The sub-key name at index; ERROR_NO_MORE_ITEMS past the last one.
LSTATUS enumSubkeyName(HKEY key, DWORD index, std::string& name);
// Every sub-key name, in enumeration order; stops at the first error.
std::vector<std::string> subkeyNames(HKEY key);
LSTATUS subkeyCount(HKEY key, DWORD& count);

// The value name at index; ERROR_NO_MORE_ITEMS past the last one.
LSTATUS enumValueName(HKEY key, DWORD index, std::string& name);
// Text of any value type, without its terminator.
LSTATUS queryString(HKEY key, const std::string& name, std::string& value);
// A path in a REG_SZ or REG_EXPAND_SZ value (not expanded). A value of another type, one with a
// NUL or another control character before its end, or a device or literal path, is no path:
// ERROR_INVALID_DATA and no text, so that the path checked is the path opened.
LSTATUS queryPath(HKEY key, const std::string& name, std::string& value);
LSTATUS queryDword(HKEY key, const std::string& name, DWORD& value);
LSTATUS queryBinary(HKEY key, const std::string& name, std::vector<BYTE>& value);

LSTATUS setString(HKEY key, const std::string& name, const std::string& value, DWORD type = REG_SZ);
LSTATUS setDword(HKEY key, const std::string& name, DWORD value);

// Deletes a key that has no sub-keys. A view flag (KEY_WOW64_64KEY or KEY_WOW64_32KEY) needs
// RegDeleteKeyExW: where the system lacks it the result is ERROR_PROC_NOT_FOUND.
LSTATUS deleteKey(HKEY root, const std::string& subKey, REGSAM view = 0);
LSTATUS deleteValue(HKEY key, const std::string& name);

// Registry links: a key made a symbolic link to another key. Opening a link by name opens its
// target, so these open the link itself (REG_OPTION_OPEN_LINK). `view` as for deleteKey.
// True when the key at `subKey` is such a link.
bool isKeyLink(HKEY root, const std::string& subKey, REGSAM view = 0);
// Deletes the link itself, never its target.
LSTATUS deleteKeyLink(HKEY root, const std::string& subKey, REGSAM view = 0);

// The key's security descriptor (self-relative) for the parts in `which`; the key must be open
// with READ_CONTROL (WRITE_DAC to set).
LSTATUS getKeySecurity(HKEY key, SECURITY_INFORMATION which, std::vector<BYTE>& descriptor);
LSTATUS setKeySecurity(HKEY key, SECURITY_INFORMATION which, PSECURITY_DESCRIPTOR descriptor);
