#include "framework/LiteralPath.h"

#include "framework/Utf8.h"

namespace {

// Every name between the separators from `start` on is a plain name (the last may be empty: a
// trailing backslash).
bool plainNames(const std::wstring& path, std::size_t start) {
    if (path.find(L'/') != std::wstring::npos) return false;
    while (start < path.size()) {
        std::size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring name = path.substr(start, end - start);
        if (name == L"." || name == L".." || (name.empty() && end != path.size() - 1)) return false;
        start = end + 1;
    }
    return true;
}

bool isLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

} // namespace

std::wstring literalPath(const std::string& path) {
    std::wstring wide = widen(path);
    if (wide.size() >= 3 && isLetter(wide[0]) && wide[1] == L':' && wide[2] == L'\\' && plainNames(wide, 3))
        return L"\\\\?\\" + wide;
    if (wide.size() > 2 && wide[0] == L'\\' && wide[1] == L'\\' && wide[2] != L'?' && wide[2] != L'.' &&
        plainNames(wide, 2))
        return L"\\\\?\\UNC\\" + wide.substr(2);
    return wide;
}
