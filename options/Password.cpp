// SHA-256 of the password through CryptoAPI (present from XP SP3 on, and under Wine).
#include "options/OptionSet.h"

#include <windows.h>
#include <wincrypt.h>

// The headers hide it below Windows Server 2003, but XP SP3 supports it too.
#ifndef CALG_SHA_256
#define CALG_SHA_256 (ALG_CLASS_HASH | ALG_TYPE_ANY | 12)
#endif

namespace {

std::string sha256UpperHex(const std::string& text) {
    HCRYPTPROV provider = 0;
    if (!::CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) return {};
    std::string hex;
    HCRYPTHASH hash = 0;
    if (::CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) {
        BYTE digest[32];
        DWORD size = sizeof digest;
        if (::CryptHashData(hash, reinterpret_cast<const BYTE*>(text.data()), static_cast<DWORD>(text.size()),
                            0) &&
            ::CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0) && size == sizeof digest)
            hex = toUpperHex(digest, size);
        ::CryptDestroyHash(hash);
    }
    ::CryptReleaseContext(provider, 0);
    return hex;
}

} // namespace

void OptionSet::setPassword(const std::string& text) {
    settings.passwordHash = sha256UpperHex(text);
}

bool OptionSet::checkPassword(const std::string& text) const {
    const std::string hash = sha256UpperHex(text);
    // A failed hash never matches, not even an empty stored hash.
    return !hash.empty() && hash == settings.passwordHash;
}
