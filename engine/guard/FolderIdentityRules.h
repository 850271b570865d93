// What a folder is, as opposed to how its path is spelled. A path names one folder in endless
// ways (links and junctions in any parent, second drive letters, shares of this machine, short
// names, mount points); opening it reaches one folder of one volume, and that is what the guard
// compares. The file system is behind an interface so that the rules run on a fake one too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct FolderIdentity {
    enum class State {
        kUnread,     // not looked at yet
        kAbsent,     // nothing there: a walk from it finds nothing either
        kUnreadable, // there, but it could not be opened or would not say what it is
        kRead,
    };
    State state = State::kUnread;
    std::uint64_t index = 0; // the file index, unique on its volume
    // Where the folder lies on its volume once every link on the way was followed, without case:
    // "\" for the volume's root, "\USERS\ME" below it.
    std::string pathOnVolume;
    // The volume's serial number. Asking for it costs more than the rest (under Wine it is a
    // request to the mount manager, another process), so a folder that comes with `readVolume`
    // asks only when two folders agree on everything else and their volumes alone can tell them
    // apart; without it, `volume` holds the serial.
    std::uint32_t volume = 0;
    std::function<bool(std::uint32_t& serial)> readVolume;

    bool read() const { return state == State::kRead; }
    // False when the serial could not be read.
    bool volumeSerial(std::uint32_t& serial) const;

  private:
    mutable int volumeRead_ = 0; // 0 not asked yet, 1 read, -1 could not be read
    mutable std::uint32_t readSerial_ = 0;
};

class FolderIdentities {
  public:
    virtual ~FolderIdentities() = default;
    // Opens the folder at the full path `path`, following every link on the way, and says what
    // it reached.
    virtual FolderIdentity identify(const std::string& path) const = 0;
};

// `pathOnVolume` as the rules compare it: backslashes, folded case, no trailing backslash but the
// root's.
std::string comparablePathOnVolume(const std::string& path);

// One place on a volume (the same file index or the same path), whichever volume each is on.
bool isSamePlace(const FolderIdentity& a, const FolderIdentity& b);
// Both read, and one folder.
bool isSameFolder(const FolderIdentity& a, const FolderIdentity& b);
// `folder` is `other` or one of the folders in the chain above it, on the same volume.
bool isAtOrAbove(const FolderIdentity& folder, const FolderIdentity& other);
// `folder` lies below `other` (not `other` itself), on the same volume.
bool isBelow(const FolderIdentity& folder, const FolderIdentity& other);
// The root of its volume, wherever the path that reached it was mounted.
bool isVolumeRoot(const FolderIdentity& folder);
