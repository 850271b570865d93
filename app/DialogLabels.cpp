#include "app/DialogLabels.h"

#include "framework/Utf8.h"

#include <windows.h>

#include <cstring>

namespace {

// Reads the extended dialog template (every page is a DIALOGEX) from `at` to `end`.
class TemplateReader {
  public:
    TemplateReader(const BYTE* at, const BYTE* end) : at_(at), end_(end) {}

    bool ok() const { return at_ <= end_; }
    WORD word() { return read<WORD>(); }
    DWORD dword() { return read<DWORD>(); }
    void skip(std::size_t bytes) { at_ += bytes; }
    void alignTo(std::size_t bytes, const BYTE* base) {
        while (ok() && (at_ - base) % bytes != 0)
            ++at_;
    }
    // A name or an ordinal (0xFFFF and a number); returns the name, empty for an ordinal.
    std::wstring nameOrOrdinal() {
        std::wstring text;
        if (!room(sizeof(WORD))) return text;
        WORD first = word();
        if (first == 0xFFFF) {
            word();
            return text;
        }
        while (first != 0 && ok()) {
            text += static_cast<wchar_t>(first);
            if (!room(sizeof(WORD))) break;
            first = word();
        }
        return text;
    }

  private:
    bool room(std::size_t bytes) const { return at_ + bytes <= end_; }
    template <class T> T read() {
        T value = 0;
        if (room(sizeof value)) std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

    const BYTE* at_;
    const BYTE* end_;
};

std::string cleaned(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'&') continue;
        out += c == L'\n' || c == L'\r' ? L' ' : c;
    }
    return narrow(out);
}

} // namespace

std::string checkBoxLabel(int dialogId, int controlId) {
    HRSRC resource = ::FindResourceW(nullptr, MAKEINTRESOURCEW(dialogId), MAKEINTRESOURCEW(5)); // RT_DIALOG
    if (!resource) return {};
    HGLOBAL loaded = ::LoadResource(nullptr, resource);
    const BYTE* base = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    if (!base) return {};
    TemplateReader reader(base, base + ::SizeofResource(nullptr, resource));
    if (reader.word() != 1 || reader.word() != 0xFFFF) return {}; // not a DIALOGEX
    reader.skip(2 * sizeof(DWORD));                               // help id, extended style
    const DWORD style = reader.dword();
    const WORD count = reader.word();
    reader.skip(4 * sizeof(short));
    reader.nameOrOrdinal(); // menu
    reader.nameOrOrdinal(); // class
    reader.nameOrOrdinal(); // title
    if (style & DS_SETFONT) {
        reader.skip(2 * sizeof(WORD) + 2);
        reader.nameOrOrdinal(); // typeface
    }
    for (WORD i = 0; i < count && reader.ok(); ++i) {
        reader.alignTo(sizeof(DWORD), base);
        reader.skip(3 * sizeof(DWORD) + 4 * sizeof(short)); // help id, styles, position
        const DWORD id = reader.dword();
        reader.nameOrOrdinal(); // class
        const std::wstring text = reader.nameOrOrdinal();
        const WORD extra = reader.word();
        reader.skip(extra);
        if (reader.ok() && static_cast<int>(id) == controlId) return cleaned(text);
    }
    return {};
}
