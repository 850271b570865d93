// Removing single files: shredding them pass by pass when the options ask for it, deleting them
// plainly otherwise.
#include "engine/effects/SystemEffects.h"

#include "engine/effects/EffectItems.h"
#include "engine/files/PassBytes.h"
#include "engine/platform/FileChanges.h"
#include "engine/platform/FileSystem.h"
#include "framework/PauseGate.h"
#include "framework/Utf8.h"

#include <cstring>

namespace {

const DWORD kChunk = 4096;
// Freeing a large file's space takes the file system a while (about 0.5 ms a MiB here, and much
// longer while its journal is busy), and under Wine the single process that serves every window's
// messages does it. A window's answer takes that process several requests, each of which may wait
// for one step: in steps of this size the windows still answer within a few tens of milliseconds.
const std::uint64_t kShortenStep = 1024 * 1024;

// Opens the file to overwrite or shorten it, only while this is its one name: a second name made
// since the check before the shredding would otherwise be written through.
bool openSoleName(const std::string& path, File& file) {
    DWORD names = 0;
    if (!file.openReadWrite(path)) return false;
    if (file.nameCount(names) && names == 1) return true;
    file.close();
    return false;
}

} // namespace

bool SystemEffects::stopRequested() {
    if (pauseGate_) pauseGate_->CheckPoint();
    return options_.stopRequested != 0;
}

const ShredMethod* SystemEffects::selectedMethod() const {
    if (options_.shredMethods.empty()) return nullptr;
    // An index beyond the list (it is never saved, but nothing stops a caller) means the first method.
    const std::size_t index =
        options_.shredMethodIndex < options_.shredMethods.size() ? options_.shredMethodIndex : 0;
    return &options_.shredMethods[index];
}

void SystemEffects::shredOrDeleteFile(const std::string& path) {
    random_.seed(::GetTickCount());
    options_.shredStatusText.set(path);
    progress_.notify();

    const ShredMethod* method = selectedMethod();
    if (method && options_.shredder.shred && !stopRequested()) {
        passBytes_ = passBytes(method->passNames, random_);
        const DWORD attributes = fileAttributes(path);
        if (attributes == INVALID_FILE_ATTRIBUTES) return;
        // Overwriting through a link would destroy its target, and through one of a file's names
        // what its other names hold: only this name goes.
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || fileNameCount(path) > 1) {
            deleteFile(path);
            return;
        }
        shredFile(path);
        return;
    }
    deleteFile(path);
}

bool SystemEffects::shredFile(const std::string& path) {
    const ShredMethod* method = selectedMethod();
    if (!method) return false;
    const std::size_t passes =
        passBytes_.size() < method->passNames.size() ? passBytes_.size() : method->passNames.size();
    // A file not overwritten as the method asks is not deleted as if it had been: it stays, and
    // the report says so.
    auto stays = [&](const char* reason) {
        std::uint64_t size = 0;
        fileSize(path, size);
        reportStayed(fileItem(path, size), reason);
        return false;
    };
    bool verifyFailed = false;
    bool readFailed = false;
    auto verify = [&](std::uint8_t byte) {
        if (stopRequested()) return false;
        const int result = verifyPass(path, byte);
        if (result == kDiffers) verifyFailed = true;
        if (result == kVerifyReadFailed) readFailed = true;
        return result == kDiffers || result == kVerified;
    };
    for (std::size_t i = 0; i < passes; ++i) {
        if (stopRequested()) return false;
        const int result = overwritePass(path, passBytes_[i]);
        if (result == kOverwriteFailed) return stays("could not be overwritten");
        if (result != kOverwritten) return false;
        if (method->verifyMode == 2 && !verify(passBytes_[i]))
            return readFailed ? stays("could not be verified") : false;
    }
    if (method->verifyMode == 1 && passes > 0 && !verify(passBytes_[passes - 1]))
        return readFailed ? stays("could not be verified") : false;
    if (method->deleteMode == 1 && verifyFailed) return stays("overwriting did not verify");
    emptyFile(path);
    return deleteFile(hideName(path));
}

// Its length is a trace too: the entry the delete leaves behind says nothing of the content's size.
void SystemEffects::emptyFile(const std::string& path) {
    File file;
    if (!openSoleName(path, file)) return;
    std::uint64_t length = 0;
    file.length(length); // an unknown length is emptied at once
    while (length > kShortenStep) {
        length -= kShortenStep;
        if (!file.seek(static_cast<std::int64_t>(length)) || !file.truncate()) break;
    }
    if (file.seek(0)) file.truncate();
}

// The name is a trace too ("History Index 2026-11", a document's name): the directory entry that
// the delete leaves behind carries a random one instead.
std::string SystemEffects::hideName(const std::string& path) {
    static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t kLetterCount = sizeof(kLetters) / sizeof(kLetters[0]) - 1;
    const std::size_t nameStart = path.find_last_of('\\') + 1; // 0 when the path has no folder
    const std::size_t length = widen(path.substr(nameStart)).size();
    if (length == 0) return path;
    for (int attempt = 0; attempt < 3; ++attempt) { // another file may already have the name
        std::wstring name;
        std::size_t first = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t letter = static_cast<std::size_t>(random_.next() * kLetterCount) % kLetterCount;
            if (i == 0) first = letter;
            name += kLetters[letter];
        }
        // A short name may come out as it was: the next letter makes it another.
        if (path.substr(nameStart) == narrow(name)) name[0] = kLetters[(first + 1) % kLetterCount];
        const std::string hidden = path.substr(0, nameStart) + narrow(name);
        if (renameShreddedFile(path, hidden)) return hidden;
    }
    return path;
}

bool SystemEffects::renameShreddedFile(const std::string& from, const std::string& to) {
    return moveFile(from, to);
}

// Both kinds of pass open the file the same way and start the bar: one step per whole chunk, or
// per byte when the file is smaller than a chunk.
bool SystemEffects::openPassFile(const std::string& path, File& file, std::uint64_t& size,
                                 std::uint64_t& counter) {
    clearReadOnly(path);
    if (!openSoleName(path, file)) return false;
    file.length(size);
    const std::uint64_t chunks = size / kChunk;
    progress_.setRange(chunks != 0 ? chunks : size);
    progress_.setPosition(0);
    counter = chunks != 0 ? 0 : size;
    return true;
}

int SystemEffects::overwritePass(const std::string& path, std::uint8_t byte) {
    File file;
    std::uint64_t size = 0, counter = 0;
    if (!openPassFile(path, file, size, counter)) return kNotOpened;
    std::uint8_t buffer[kChunk];
    std::memset(buffer, byte, sizeof(buffer));

    std::uint64_t written = kChunk; // end of the chunk about to be written
    if (size > kChunk) {
        do {
            if (!writePassChunk(file, buffer, kChunk)) return kOverwriteFailed;
            written += kChunk;
            progress_.setPosition(++counter);
            if (stopRequested()) return kOverwriteStopped;
        } while (written < size);
    }
    progress_.setPosition(counter + 1);
    if (!writePassChunk(file, buffer, static_cast<DWORD>(size + kChunk - written)) || !endPass(file))
        return kOverwriteFailed;
    return kOverwritten;
}

int SystemEffects::verifyPass(const std::string& path, std::uint8_t byte) {
    File file;
    std::uint64_t size = 0, counter = 0;
    if (!openPassFile(path, file, size, counter)) return kVerifyNotOpened;

    std::uint8_t buffer[kChunk];
    DWORD got = 0;
    for (;;) {
        // What cannot be read back is not known to be overwritten.
        if (!readPassChunk(file, buffer, kChunk, got)) return kVerifyReadFailed;
        if (got == 0) break;
        const bool stop = stopRequested();
        for (DWORD i = 0; i < got; ++i) {
            if (stop) return kVerifyStopped;
            if (buffer[i] != byte) return kDiffers;
        }
        progress_.setPosition(++counter);
    }
    progress_.setPosition(counter + 1);
    return kVerified;
}

bool SystemEffects::writePassChunk(File& file, const std::uint8_t* data, DWORD size) {
    return file.write(data, size);
}

bool SystemEffects::readPassChunk(File& file, std::uint8_t* buffer, DWORD size, DWORD& got) {
    return file.read(buffer, size, got);
}

bool SystemEffects::endPass(File& file) {
    // The pass must reach the disk before the next one, or the cache merges the passes into one.
    return file.flush();
}
