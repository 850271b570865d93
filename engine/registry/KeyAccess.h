// Access lists of registry keys that the user may not delete by default: read a key's list, give
// the key (and its sub-keys) a list that grants the user full access, and put the old list back.
#pragma once

#include "engine/platform/Security.h"

#include <windows.h>

#include <string>
#include <vector>

// The binary SID of the user who owns the process; empty on failure.
inline std::vector<BYTE> getCurrentUserSid() {
    return currentUserSid();
}
// "S-1-5-21-...-RID"; empty for an empty SID.
inline std::string sidToString(const std::vector<BYTE>& sid) {
    return sid.empty() ? std::string() : sidToString(sid.data());
}

// Access lists exist on the NT family only; the cleaners need version 5 or later.
bool isNt5OrLater();

// The key's discretionary access list, as a self-relative security descriptor; false on failure.
bool getKeyAccessList(HKEY root, const std::string& subKey, std::vector<BYTE>& saved);

// Two entries with full key access, inherited by sub-keys: the user's and Local System's. The
// descriptor points into the list's own buffer, hence neither copies nor moves.
class OpenAccessList {
  public:
    OpenAccessList() = default;
    OpenAccessList(const OpenAccessList&) = delete;
    OpenAccessList& operator=(const OpenAccessList&) = delete;

    PSECURITY_DESCRIPTOR descriptor() { return &descriptor_; }

  private:
    friend bool buildOpenAccessList(const std::vector<BYTE>& userSid, OpenAccessList& list);
    std::vector<BYTE> acl_;
    SECURITY_DESCRIPTOR descriptor_ = {};
};

bool buildOpenAccessList(const std::vector<BYTE>& userSid, OpenAccessList& list);

// A key's access list as it was before it was changed, to be put back.
struct SavedAccessList {
    std::string subKey;
    std::vector<BYTE> list;
};

// Writes the descriptor's access list to the key and, when recursive, to every sub-key at any depth.
// False when the key itself could not be changed or, when recursive, not reopened and counted.
// With `previous`, each key's list is read before it is changed and added there, parents before
// their sub-keys; a key whose list cannot be read is left unchanged, as it could not be put back.
bool setKeyAccessList(HKEY root, const std::string& subKey, PSECURITY_DESCRIPTOR descriptor, bool recursive,
                      std::vector<SavedAccessList>* previous = nullptr);

// The current user's key below a protected key (protected key + "\" + the user's SID text), opened
// to the user while the object lives. Every key it opens, the user's key and any below it, gets its
// own list back when the object goes, on every path out.
class ProtectedUserKey {
  public:
    // Does nothing on systems without access lists or when the user's SID is unknown.
    ProtectedUserKey(HKEY root, const std::string& protectedKey);
    ~ProtectedUserKey();
    ProtectedUserKey(const ProtectedUserKey&) = delete;
    ProtectedUserKey& operator=(const ProtectedUserKey&) = delete;

    // The user's key; empty when nothing can be done.
    const std::string& path() const { return path_; }
    bool savedAccessList() const { return !saved_.empty(); }
    // False when there is no open list to give: open() then does nothing.
    bool canOpen() const { return canOpen_; }
    // Gives the open list to the user's key (relative empty) or to a key below it.
    bool open(const std::string& relative, bool recursive);

  private:
    HKEY root_;
    std::string path_;
    std::vector<BYTE> saved_;
    // Each opened key's list before it was first opened, in the order they were opened.
    std::vector<SavedAccessList> widened_;
    OpenAccessList openList_;
    bool canOpen_ = false;
};

// The current user's key below a protected key; empty on systems without access lists or when the
// user's SID is unknown.
std::string protectedUserKeyPath(const std::string& protectedKey);

// Deletes the tree `target` below the current user's key under `protectedKey` (for example
// "Data\<type>"): the user's key, each key on the way down and the target tree get the open list,
// the tree is deleted in both views, and every key that is left gets its own list back. True when the target
// is gone; false when the system has no access lists, the SID or open list is missing, or the
// deletion failed.
bool deleteProtectedKeyTree(HKEY root, const std::string& protectedKey, const std::string& target);
