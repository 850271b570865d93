/*
 * Reads a cookie file through the store reader, hands the bytes to a format reader, then either
 * removes the file, reports it kept whole, leaves it, or rewrites it through the effects' store
 * filter.
 */
#include "cleaners/browsers/CookieFiles.h"

#include "engine/effects/EffectItems.h"
#include "engine/platform/FileSystem.h"
#include "engine/stores/StoreFilterRead.h"

namespace {

const char kKeptWhole[] = "left whole: it cannot be read cookie by cookie and may hold a kept site's cookies";

} // namespace

CookieFileFilter readCookieFile(const std::string& path, const CookieKeepList& keep,
                                CookieFileReader reader) {
    std::string bytes;
    DWORD error = ERROR_SUCCESS;
    // Any outcome but read, gone included, gives a default filter, which is unreadable.
    if (readStoreForFilter(path, bytes, error) != StoreRead::read) return CookieFileFilter();
    return reader(bytes, keep);
}

void clearCookieFile(Cleaner& cleaner, const std::string& path, const CookieKeepList& keep,
                     CookieFileReader reader) {
    CleanEffects& effects = cleaner.effects();
    effects.finishInterruptedRewrite(path);
    std::string bytes;
    DWORD error = ERROR_SUCCESS;
    const StoreRead read = readStoreForFilter(path, bytes, error);
    // A file already gone needs nothing, not even a host report.
    if (read == StoreRead::gone) return;
    const CookieFileFilter file = read == StoreRead::read ? reader(bytes, keep) : CookieFileFilter();
    for (const CookieFileHost& host : file.hosts)
        effects.reportCookieHost(host.host, host.cookies, 0, host.kept);

    // With an empty list the file goes even when unreadable; a readable file keeping zero cookies
    // goes whole too.
    if (keep.empty() || (file.readable && file.kept == 0)) {
        cleaner.removeFile(path);
        return;
    }
    if (!file.readable) {
        std::uint64_t size = 0;
        fileSize(path, size);
        const std::string why = storeReadFailure(path, read, error);
        // When storeReadFailure gives no reason, kKeptWhole is reported instead.
        effects.reportStayed(fileItem(path, size), why.empty() ? kKeptWhole : why);
        return;
    }
    // Nothing would go, so the file is left untouched.
    if (file.removed == 0) return;
    effects.filterStore(path, "cookies",
                        [&keep, reader](const std::string& now) -> std::optional<FilteredStore> {
                            // The bytes handed in now are read again, not the earlier read, and
                            // nothing is rewritten if they are unreadable or nothing would go.
                            CookieFileFilter filtered = reader(now, keep);
                            if (!filtered.readable || filtered.removed == 0) return std::nullopt;
                            return FilteredStore{std::move(filtered.filtered), filtered.removed};
                        });
}
