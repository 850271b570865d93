#include "framework/Utf8.h"

// The conversions are WTF-8: a UTF-16 code unit that is half of a surrogate pair but stands alone
// (a name Windows accepts, though it is no text) is kept as its own three-byte sequence, so that a
// listed name converted to UTF-8 and back names the same file again. Bytes that are no UTF-8 become
// U+FFFD.

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void appendCodePoint(std::wstring& wide, char32_t code) {
    if (code < 0x10000) {
        wide += static_cast<wchar_t>(code);
        return;
    }
    code -= 0x10000;
    wide += static_cast<wchar_t>(0xD800 + (code >> 10));
    wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
}

} // namespace

std::wstring widen(const std::string& utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    const std::size_t size = utf8.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            wide += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        char32_t code = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
        std::size_t taken = 1;
        while (length != 0 && taken < length && i + taken < size &&
               isContinuation(static_cast<unsigned char>(utf8[i + taken]))) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        if (length == 0 || taken != length || code < least || code > 0x10FFFF) {
            wide += static_cast<wchar_t>(0xFFFD);
            i += taken;
            continue;
        }
        appendCodePoint(wide, code); // a lone surrogate's sequence gives back that code unit
        i += taken;
    }
    return wide;
}

std::string narrow(const wchar_t* wide) {
    return wide ? narrow(std::wstring(wide)) : std::string();
}

std::string narrow(const std::wstring& wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    const std::size_t size = wide.size();
    for (std::size_t i = 0; i < size; ++i) {
        char32_t code = static_cast<char16_t>(wide[i]);
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < size) {
            const char32_t low = static_cast<char16_t>(wide[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}
