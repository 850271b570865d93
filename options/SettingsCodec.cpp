#include "options/SettingsCodec.h"

#include <cstring>

namespace {

// Walks the fields in file order; the reader and the writer share it so the layout lives in one place.
template <class Io, class Options> void visitFields(Io& io, Options& o) {
    io.word(o.general.windowLeft);
    io.word(o.general.windowTop);
    io.word(o.general.windowWidth);
    io.word(o.general.windowHeight);
    io.word(o.general.windowShow);
    io.word(o.general.splitterPosition);
    io.flag(o.settings.autoRun);
    io.flag(o.settings.invisibleMode);
    io.flag(o.settings.passwordProtect);
    io.text(o.settings.passwordHash);
    io.flag(o.settings.clearOnExit);
    io.flag(o.settings.clearOnStart);
    io.flag(o.settings.clearClipboardCtrlV);
    io.flag(o.settings.clearClipboardShiftIns);
    io.flag(o.windows.recycleBin);
    io.flag(o.windows.recentDocuments);
    io.flag(o.windows.recentItems);
    io.flag(o.windows.clipboard);
    io.flag(o.windows.tempFolders);
    io.flag(o.windows.pageFileAtShutdown);
    io.flag(o.apps.toolbarSearch);
    io.word(o.browser.history);
    io.word(o.browser.bookmarks);
    io.word(o.browser.cache);
    io.word(o.browser.cookies);
    io.word(o.browser.passwords);
    io.word(o.browser.downloads);
    io.word(o.browser.purge);
    io.word(o.reserved1);
    io.flag(o.windows.runHistory);
    io.flag(o.windows.searchFiles);
    io.flag(o.windows.searchComputers);
    io.flag(o.windows.userAssist);
    io.flag(o.windows.streams);
    io.flag(o.windows.openSaveMru);
    io.flag(o.apps.officeMru);
    io.flag(o.apps.mediaPlayer);
    io.flag(o.apps.googleDesktop);
    io.flag(o.apps.skypeCalls);
    io.flag(o.apps.skypeChats);
    io.flag(o.apps.skypePurge);
    io.flag(o.apps.acrobatReaderRecent);
    io.flag(o.apps.acrobatRecent);
    io.flag(o.apps.acrobatHistory);
    io.flag(o.apps.acrobatCollections);
    io.flag(o.ie.compatCacheIndexDat);
    io.flag(o.ie.privacIEIndexDat);
    io.flag(o.ie.mostPopularSites);
    io.flag(o.ie.lastSession);
    io.flag(o.shredder.shred);
    io.flag(o.shredder.showProgress);
    io.word(o.general.treeState);
    io.word(o.reserved2);
    io.word(o.settings.hotKeyClear);
    io.word(o.settings.hotKeyMinimizeAll);
    io.word(o.settings.hotKeyCloseBrowsers);
    io.word(o.settings.hotKeyCloseAndClear);
    io.word(o.settings.hotKeyHideBrowsers);
    io.word(o.settings.hotKeyShowBrowsers);
    io.word(o.ie.maxIndexDatSize);
    io.flag(o.opera.speedDial);
    io.flag(o.settings.scheduleEnabled);
    io.word(o.settings.scheduleHours);
    io.word(o.settings.scheduleMinutes);
    io.flag(o.general.askCloseBrowser);
    io.flag(o.general.confirmAfterClear);
    io.flag(o.general.clearOnBrowserClose);
    io.flag(o.apps.skypeOnQuit);
    // Options added since: a file written before them ends here, and what it does not hold is off.
    io.optionalFromHere();
    io.flag(o.windows.jumpLists);
    io.flag(o.windows.thumbnailCache);
    io.flag(o.windows.explorerSearch);
    io.flag(o.windows.errorReports);
    io.flag(o.windows.folderViews);
    io.flag(o.windows.timeline);
    io.flag(o.apps.sevenZip);
    io.flag(o.apps.winRar);
    io.flag(o.apps.remoteDesktop);
    io.flag(o.apps.vlc);
    io.flag(o.apps.notepadPlusPlus);
}

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}
    bool failed() const { return failed_; }

    // From here on a field the file ends before reads as zero, and so do all after it.
    void optionalFromHere() { optional_ = true; }

    template <class Int> void word(Int& value) {
        std::uint32_t v = 0;
        if (!take(4)) {
            if (absent_) value = 0;
            return;
        }
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | data_[i];
        data_ += 4;
        value = static_cast<Int>(v);
    }
    void flag(Flag& value) {
        if (!take(1)) {
            if (absent_) value = 0;
            return;
        }
        value = *data_++;
    }
    void text(std::string& value) {
        std::uint32_t length = 0;
        word(length);
        // Bounded by what the file still holds, so a bad length never allocates more.
        if (failed_ || !take(length)) return;
        value.assign(reinterpret_cast<const char*>(data_), length);
        data_ += length;
    }
    void skip(std::size_t count) {
        if (take(count)) data_ += count;
    }

  private:
    bool take(std::size_t count) {
        if (absent_) return false;
        if (failed_ || count > left_) {
            if (optional_ && !failed_)
                absent_ = true;
            else
                failed_ = true;
            return false;
        }
        left_ -= count;
        return true;
    }

    const std::uint8_t* data_;
    std::size_t left_;
    bool failed_ = false;
    bool optional_ = false;
    bool absent_ = false;
};

class Writer {
  public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void optionalFromHere() {}

    template <class Int> void word(const Int& value) {
        const std::uint32_t v = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void flag(const Flag& value) { out_.push_back(value); }
    void text(const std::string& value) {
        word(static_cast<std::uint32_t>(value.size()));
        out_.insert(out_.end(), value.begin(), value.end());
    }

  private:
    std::vector<std::uint8_t>& out_;
};

} // namespace

SettingsDecodeResult decodeSettings(const std::uint8_t* data, std::size_t size, OptionSet& options) {
    // The header is compared as a C string read into a zeroed buffer one byte longer.
    char header[kSettingsHeaderSize + 1] = {};
    if (size > 0) std::memcpy(header, data, size < kSettingsHeaderSize ? size : kSettingsHeaderSize);
    if (std::strcmp(header, kSettingsHeader) != 0) return SettingsDecodeResult::wrongHeader;

    Reader reader(data, size);
    reader.skip(kSettingsHeaderSize);
    visitFields(reader, options);
    if (reader.failed()) return SettingsDecodeResult::truncated;

    if (options.general.splitterPosition < kMinSplitterPosition)
        options.general.splitterPosition = kMinSplitterPosition;
    return SettingsDecodeResult::ok;
}

std::vector<std::uint8_t> encodeSettings(const OptionSet& options) {
    std::vector<std::uint8_t> out(kSettingsHeader, kSettingsHeader + kSettingsHeaderSize);
    out.reserve(kSettingsSizeWithoutPassword + options.settings.passwordHash.size());
    Writer writer(out);
    visitFields(writer, options);
    return out;
}
