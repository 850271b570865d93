#include "engine/platform/Security.h"

#include "framework/Handle.h"

std::vector<BYTE> currentUserSid() {
    KernelHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) return {};
    DWORD size = 0;
    if (::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size) ||
        ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::vector<BYTE> buffer(size);
    if (!::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return {};
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
    if (!::IsValidSid(sid)) return {};
    std::vector<BYTE> copy(::GetLengthSid(sid));
    if (!::CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid)) return {};
    return copy;
}

std::string sidToString(const void* sid) {
    const PSID psid = const_cast<void*>(sid);
    if (!sid || !::IsValidSid(psid)) return std::string();
    std::string text = "S-1-" + std::to_string(::GetSidIdentifierAuthority(psid)->Value[5]);
    const BYTE count = *::GetSidSubAuthorityCount(psid);
    for (BYTE i = 0; i < count; ++i)
        text += "-" + std::to_string(*::GetSidSubAuthority(psid, i));
    return text;
}
