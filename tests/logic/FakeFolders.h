// A file system of drives, folders and links for the guard's identity rules, resolved as Windows
// resolves a path: the drive letter first (a second letter for a folder, as subst or a mapped
// drive makes one, is a link from "D:" to that folder), then each link met from the left, until
// the path lies on a volume with no link left in it.
#pragma once

#include "engine/files/CaseFold.h"
#include "engine/guard/FolderIdentityRules.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>

class FakeFolders : public FolderIdentities {
  public:
    // A volume whose root is `drive` ("C:").
    void addVolume(const std::string& drive, std::uint32_t serial) { volumes_[key(drive)] = serial; }
    // A link at `path` (a junction, a symbolic link, a mount point or a drive letter) to `target`.
    void addLink(const std::string& path, const std::string& target) { links_[key(path)] = key(target); }
    // A folder and every folder above it.
    void addFolder(const std::string& path) {
        std::string folder = resolved(path);
        while (folder.size() > 2) {
            folders_.emplace(folder, folders_.size() + 1);
            const std::size_t slash = folder.rfind('\\');
            if (slash == std::string::npos) break;
            folder.erase(slash);
        }
    }
    void removeFolder(const std::string& path) { folders_.erase(resolved(path)); }
    void makeUnreadable(const std::string& path) { unreadable_.insert(resolved(path)); }
    // Its folders are read, but the volume will not say its serial number.
    void makeVolumeUnreadable(const std::string& drive) { unreadableVolumes_.insert(key(drive)); }
    // How often a volume's serial number was asked for.
    int volumeReads() const { return volumeReads_; }

    FolderIdentity identify(const std::string& path) const override {
        FolderIdentity identity;
        const std::string real = resolved(path);
        if (real.empty() || unreadable_.count(real)) {
            identity.state = FolderIdentity::State::kUnreadable;
            return identity;
        }
        const auto volume = volumes_.find(real.substr(0, 2));
        const auto folder = folders_.find(real);
        const bool root = real.size() <= 3;
        if (volume == volumes_.end() || (!root && folder == folders_.end())) {
            identity.state = FolderIdentity::State::kAbsent;
            return identity;
        }
        identity.state = FolderIdentity::State::kRead;
        const std::string drive = real.substr(0, 2);
        identity.readVolume = [this, drive](std::uint32_t& serial) {
            ++volumeReads_;
            serial = volumes_.at(drive);
            return unreadableVolumes_.count(drive) == 0;
        };
        identity.index = root ? 0 : folder->second;
        identity.pathOnVolume = comparablePathOnVolume(real.substr(2));
        return identity;
    }

  private:
    static std::string key(const std::string& path) {
        std::string folded = foldedCase(path);
        std::replace(folded.begin(), folded.end(), '/', '\\');
        while (folded.size() > 2 && folded.back() == '\\')
            folded.pop_back();
        return folded;
    }

    // Empty for a loop of links.
    std::string resolved(const std::string& path) const {
        std::string real = key(path);
        for (int followed = 0; followed < 32; ++followed) {
            bool replaced = false;
            for (std::size_t end = 0; end != std::string::npos && !replaced;) {
                end = real.find('\\', end + 1);
                const std::string prefix = real.substr(0, end);
                const auto link = links_.find(prefix);
                if (link == links_.end()) continue;
                real = link->second + (end == std::string::npos ? std::string() : real.substr(end));
                replaced = true;
            }
            if (!replaced) return real;
        }
        return std::string();
    }

    std::map<std::string, std::uint32_t> volumes_;
    std::map<std::string, std::string> links_;
    std::map<std::string, std::uint64_t> folders_;
    std::set<std::string> unreadable_;
    std::set<std::string> unreadableVolumes_;
    mutable int volumeReads_ = 0;
};
