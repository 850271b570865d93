#include "engine/registry/KeyAccess.h"

#include "engine/registry/RegistryRemoval.h"
#include "engine/platform/Registry.h"
#include "engine/platform/Version.h"
#include "framework/Handle.h"

#include <cstddef>
#include <utility>

namespace {

// KEY_ALL_ACCESS without the bits that mean nothing for keys.
const DWORD kFullKeyAccess = 0xF003F;

// Adds an access-allowed entry inherited by sub-keys and values. Built by hand for AddAce: the
// entry-making functions with inheritance flags are newer than the oldest systems the program
// loads on.
bool addInheritedEntry(ACL* acl, const BYTE* sid, DWORD sidLength) {
    const DWORD size = static_cast<DWORD>(offsetof(ACCESS_ALLOWED_ACE, SidStart)) + sidLength;
    std::vector<BYTE> buffer(size);
    auto* entry = reinterpret_cast<ACCESS_ALLOWED_ACE*>(buffer.data());
    entry->Header.AceType = ACCESS_ALLOWED_ACE_TYPE;
    entry->Header.AceFlags = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    entry->Header.AceSize = static_cast<WORD>(size);
    entry->Mask = kFullKeyAccess;
    if (!::CopySid(sidLength, &entry->SidStart, const_cast<BYTE*>(sid))) return false;
    return ::AddAce(acl, ACL_REVISION, MAXDWORD, buffer.data(), size) != FALSE;
}

} // namespace

bool isNt5OrLater() {
    const WindowsVersion version = windowsVersion();
    return version.platform == VER_PLATFORM_WIN32_NT && version.major > 4;
}

bool getKeyAccessList(HKEY root, const std::string& subKey, std::vector<BYTE>& saved) {
    saved.clear();
    RegKey key;
    if (openKey(root, subKey, READ_CONTROL, key) != ERROR_SUCCESS) return false;
    return getKeySecurity(key.get(), DACL_SECURITY_INFORMATION, saved) == ERROR_SUCCESS;
}

bool buildOpenAccessList(const std::vector<BYTE>& userSid, OpenAccessList& list) {
    BYTE* user = const_cast<BYTE*>(userSid.data());
    if (userSid.empty() || !::IsValidSid(user)) return false;
    SID system = {SID_REVISION, 1, SECURITY_NT_AUTHORITY, {SECURITY_LOCAL_SYSTEM_RID}};
    const DWORD userLength = ::GetLengthSid(user);
    const DWORD systemLength = ::GetLengthSid(&system);

    list.acl_.assign(sizeof(ACL) + 2 * offsetof(ACCESS_ALLOWED_ACE, SidStart) + userLength + systemLength, 0);
    ACL* acl = reinterpret_cast<ACL*>(list.acl_.data());
    if (!::InitializeAcl(acl, static_cast<DWORD>(list.acl_.size()), ACL_REVISION) ||
        !addInheritedEntry(acl, user, userLength) ||
        !addInheritedEntry(acl, reinterpret_cast<const BYTE*>(&system), systemLength) ||
        !::InitializeSecurityDescriptor(&list.descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !::SetSecurityDescriptorDacl(&list.descriptor_, TRUE, acl, FALSE)) {
        list.acl_.clear();
        list.descriptor_ = {};
        return false;
    }
    return true;
}

bool setKeyAccessList(HKEY root, const std::string& subKey, PSECURITY_DESCRIPTOR descriptor, bool recursive,
                      std::vector<SavedAccessList>* previous) {
    RegKey key;
    SavedAccessList before{subKey, {}};
    if (openKey(root, subKey, WRITE_DAC | (previous ? READ_CONTROL : 0), key) != ERROR_SUCCESS ||
        (previous && getKeySecurity(key.get(), DACL_SECURITY_INFORMATION, before.list) != ERROR_SUCCESS) ||
        setKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor) != ERROR_SUCCESS)
        return false;
    if (previous) previous->push_back(std::move(before));
    if (!recursive) return true;

    DWORD count = 0;
    if (openKey(root, subKey, KEY_READ, key) != ERROR_SUCCESS ||
        subkeyCount(key.get(), count) != ERROR_SUCCESS)
        return false;
    std::string name;
    for (DWORD index = 0; index < count; ++index) {
        const LSTATUS status = enumSubkeyName(key.get(), index, name);
        if (status == ERROR_NO_MORE_ITEMS) break;
        // A link keeps its list: opening it to write one would reach the key it points to.
        if (status == ERROR_SUCCESS && !isKeyLink(root, subKey + "\\" + name))
            setKeyAccessList(root, subKey + "\\" + name, descriptor, true, previous);
    }
    return true;
}

std::string protectedUserKeyPath(const std::string& protectedKey) {
    if (!isNt5OrLater()) return std::string();
    const std::vector<BYTE> sid = getCurrentUserSid();
    return sid.empty() ? std::string() : protectedKey + "\\" + sidToString(sid);
}

ProtectedUserKey::ProtectedUserKey(HKEY root, const std::string& protectedKey) : root_(root) {
    path_ = protectedUserKeyPath(protectedKey);
    if (path_.empty()) return;
    getKeyAccessList(root_, path_, saved_);
    canOpen_ = buildOpenAccessList(getCurrentUserSid(), openList_);
}

ProtectedUserKey::~ProtectedUserKey() {
    // Sub-keys first: their parent's own list may no longer let the user change them. A key that
    // was deleted meanwhile fails alone; a key never opened keeps its list untouched.
    for (auto it = widened_.rbegin(); it != widened_.rend(); ++it)
        setKeyAccessList(root_, it->subKey, it->list.data(), false);
}

bool ProtectedUserKey::open(const std::string& relative, bool recursive) {
    if (!canOpen_) return false;
    std::vector<SavedAccessList> before;
    const bool opened = setKeyAccessList(root_, relative.empty() ? path_ : path_ + "\\" + relative,
                                         openList_.descriptor(), recursive, &before);
    // A key opened a second time already holds the open list: the list to put back is the first.
    for (SavedAccessList& saved : before) {
        bool known = false;
        for (const SavedAccessList& earlier : widened_)
            known = known || earlier.subKey == saved.subKey;
        if (!known) widened_.push_back(std::move(saved));
    }
    return opened;
}

bool deleteProtectedKeyTree(HKEY root, const std::string& protectedKey, const std::string& target) {
    ProtectedUserKey userKey(root, protectedKey);
    if (!userKey.canOpen()) return false;
    // The user's key and every key between it and the target, each without its other sub-keys.
    userKey.open(std::string(), false);
    for (std::size_t separator = target.find('\\'); separator != std::string::npos;
         separator = target.find('\\', separator + 1))
        userKey.open(target.substr(0, separator), false);
    userKey.open(target, true);
    return registry_removal::deleteKeyTree(root, userKey.path() + "\\" + target);
}
