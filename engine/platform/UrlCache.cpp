#include "engine/platform/UrlCache.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/SpecialFolders.h"
#include "framework/Handle.h"
#include "framework/Utf8.h"

#include <shlobj.h>
#include <wininet.h>

#include <vector>

namespace {

struct UrlCacheFindTraits {
    using Type = HANDLE;
    static Type invalid() { return nullptr; }
    static void close(Type h) { ::FindCloseUrlCache(h); }
};
using UrlCacheFind = UniqueHandle<UrlCacheFindTraits>;

// The entry record has variable-length strings after it, so the buffer grows on demand.
class EntryBuffer {
  public:
    INTERNET_CACHE_ENTRY_INFOW* entry() {
        return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(bytes_.data());
    }
    DWORD* size() {
        size_ = static_cast<DWORD>(bytes_.size());
        return &size_;
    }
    // After a failed call: true when it failed for want of space and the buffer has grown.
    bool grew() {
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size_ <= bytes_.size()) return false;
        bytes_.resize(size_);
        return true;
    }

  private:
    std::vector<BYTE> bytes_ = std::vector<BYTE>(4096);
    DWORD size_ = 0;
};

} // namespace

void forEachUrlCacheEntry(const std::function<void(const UrlCacheEntry&)>& visit) {
    EntryBuffer buffer;
    HANDLE first;
    while (!(first = ::FindFirstUrlCacheEntryW(nullptr, buffer.entry(), buffer.size())) && buffer.grew()) {
    }
    if (!first) return;
    const UrlCacheFind find(first);
    for (;;) {
        const INTERNET_CACHE_ENTRY_INFOW* info = buffer.entry();
        UrlCacheEntry entry;
        entry.sourceUrl = narrow(info->lpszSourceUrlName);
        entry.localFileName = narrow(info->lpszLocalFileName);
        entry.type = info->CacheEntryType;
        visit(entry);
        BOOL found;
        while (!(found = ::FindNextUrlCacheEntryW(find.get(), buffer.entry(), buffer.size())) &&
               buffer.grew()) {
        }
        if (!found) return;
    }
}

bool deleteUrlCacheEntry(const std::string& sourceUrl) {
    return ::DeleteUrlCacheEntryW(widen(sourceUrl).c_str()) != FALSE;
}

bool isCookieEntry(const UrlCacheEntry& entry) {
    return (entry.type & COOKIE_CACHE_ENTRY) != 0;
}

namespace {

bool hasCacheDatabase() {
    const std::string local = specialFolderPath(CSIDL_LOCAL_APPDATA);
    return !local.empty() && fileExists(local + "\\Microsoft\\Windows\\WebCache");
}

} // namespace

bool urlHistoryStored() {
    if (hasCacheDatabase()) return true;
    const std::string history = specialFolderPath(CSIDL_HISTORY);
    return !history.empty() &&
           (fileExists(history + "\\History.IE5") || fileExists(history + "\\Low\\History.IE5"));
}

bool urlCacheInUse() {
    // A walk of the cache opens every container it has, and opening one that is missing creates
    // its folder and index: each of the three must be there already. The cache database of later
    // systems holds all three at once.
    if (hasCacheDatabase()) return true;
    const std::string cache = specialFolderPath(CSIDL_INTERNET_CACHE);
    const std::string cookies = specialFolderPath(CSIDL_COOKIES);
    const std::string history = specialFolderPath(CSIDL_HISTORY);
    return !cache.empty() && !cookies.empty() && !history.empty() &&
           fileExists(cache + "\\Content.IE5\\index.dat") && fileExists(cookies + "\\index.dat") &&
           fileExists(history + "\\History.IE5\\index.dat");
}
