// Any bytes as a cookie file of Internet Explorer, Opera or Safari: each reader either refuses the
// bytes or accounts for every cookie it met, and what it keeps reads back the same: filtering the
// filtered file again removes nothing and keeps as many cookies, in the same bytes.
#include "cleaners/browsers/ie/IeCookieFile.h"
#include "cleaners/browsers/opera/OperaCookieFile.h"
#include "cleaners/browsers/safari/SafariCookieFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkReader(CookieFileFilter (*reader)(std::string_view, const CookieKeepList&),
                 const std::string& bytes, const CookieKeepList& keep) {
    const CookieFileFilter first = reader(bytes, keep);
    if (!first.readable) return;
    std::uint64_t counted = 0;
    for (const CookieFileHost& host : first.hosts) {
        check(host.kept == keep.keeps(host.host));
        counted += host.cookies;
    }
    check(counted == first.kept + first.removed);
    if (keep.empty()) check(first.kept == 0);
    const CookieFileFilter again = reader(first.filtered, keep);
    check(again.readable);
    check(again.removed == 0);
    check(again.kept == first.kept);
    check(again.filtered == first.filtered);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static const CookieKeepList keep{{"example.com", "a.b"}};
    static const CookieKeepList none;
    for (const CookieKeepList* list : {&keep, &none}) {
        checkReader(filterIeCookieFile, bytes, *list);
        checkReader(filterOperaCookieFile, bytes, *list);
        checkReader(filterSafariCookiesPlist, bytes, *list);
        checkReader(filterSafariBinaryCookies, bytes, *list);
    }
    return 0;
}
