// Any bytes as one of the text files whose history the cleaners cut out (prefs.js, localstore.rdf,
// Opera and Maxthon ini files, Safari property lists, Skype's config.xml, VLC's ini file, Notepad++'s
// config.xml): every span a rule picks lies within the text, the dialled-numbers element stays in
// place, emptied, and the ini and XML edits only take bytes away.
#include "cleaners/browsers/ie/IeRules.h"
#include "cleaners/browsers/mozilla/MozillaTextRules.h"
#include "cleaners/browsers/opera/OperaPrefsRule.h"
#include "cleaners/browsers/safari/SafariPlistRule.h"
#include "cleaners/system/ApplicationHistoryRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The edited text, or the text itself when the rule picks nothing.
std::string applyRule(const std::string& text, const std::optional<Span>& span) {
    if (!span) return text;
    const std::optional<std::string> edited = applySpan(text, *span);
    check(edited.has_value());
    return *edited;
}

// An edit of a settings file only takes bytes away, in order, and leaves nothing for a second one.
template <class Edit> void checkTextEdit(const std::string& text, Edit edit) {
    const TextEdit first = edit(text);
    if (!first.readable) return;
    std::size_t at = 0;
    for (char c : first.bytes) {
        at = text.find(c, at);
        check(at != std::string::npos);
        ++at;
    }
    check(first.bytes.size() < text.size() || first.removed == 0);
    const TextEdit again = edit(first.bytes);
    check(again.readable && again.removed == 0 && again.bytes == first.bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (const std::string& key : downloadFolderKeys())
        applyRule(text, downloadFolderRule(key)(text));
    applyRule(text, urlBarHistoryRule()(text));
    customCacheParent(text);
    applyRule(text, typedUrlsSection(text));
    for (const char* key : {"Save Dir", "Open Dir"})
        applyRule(text, operaKeyLineSpan(text, key));
    applyRule(text, plistValueSpan(text, "<key>DownloadPath</key>", "<string></string>"));

    const std::optional<Span> dialled = lastDialedNumbersSpan(text);
    const std::string edited = applyRule(text, dialled);
    if (dialled) {
        check(edited.size() < text.size());
        check(edited.find("<LastDialedNumbers></LastDialedNumbers>") != std::string::npos);
        check(!lastDialedNumbersSpan(edited)); // a second clean changes nothing
    }

    checkTextEdit(text, [](const std::string& t) { return removeIniEntries(t, vlcRecentTargets()); });
    checkTextEdit(text,
                  [](const std::string& t) { return removeXmlChildren(t, notepadPlusPlusHistories()); });
    return 0;
}
