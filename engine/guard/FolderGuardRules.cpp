#include "engine/guard/FolderGuardRules.h"

#include "engine/files/CaseFold.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool hasDriveLetter(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// "." and ".." could lead anywhere, a drive's root included; Windows drops a name's trailing dots
// and spaces, so "Documents." opens "Documents"; a colon past the drive names a stream or device.
bool isPlainComponent(const std::string& component) {
    if (component == "." || component == "..") return false;
    if (!component.empty() && (component.back() == '.' || component.back() == ' ')) return false;
    return component.find(':') == std::string::npos;
}

bool hasOnlyPlainComponents(const std::string& path) {
    const std::vector<std::string> parts = components(path);
    const std::size_t first = hasDriveLetter(path) ? 1 : 0;
    return std::all_of(parts.begin() + static_cast<std::ptrdiff_t>(first), parts.end(), isPlainComponent);
}

// The path with a backslash at its end, so that "C:\Program Files" is not taken for a folder
// above "C:\Program Files (x86)".
std::string comparable(const std::string& path) {
    std::string folded = foldedCase(normalisedFolderPath(withoutLiteralPrefix(normalisedFolderPath(path))));
    if (folded.empty() || folded.back() != '\\') folded += '\\';
    return folded;
}

bool sameFolder(const std::string& a, const std::string& b) {
    return comparable(a) == comparable(b);
}

// One part of an IPv4 address as inet_addr reads it: decimal, octal after a 0, hex after 0x.
bool numberPart(const std::string& text, std::uint64_t& value) {
    std::size_t at = 0;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        at = 2;
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        at = 1;
    }
    if (at >= text.size() || text.size() - at > 12) return false;
    value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        if (digit >= base) return false;
        value = value * base + digit;
    }
    return true;
}

std::vector<std::string> dotParts(const std::string& host) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = host.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(host.substr(start, dot - start));
    parts.push_back(host.substr(start));
    return parts;
}

// An IPv4 address in every form inet_addr accepts ("127.1", "2130706433", "0x7f.1").
bool parseIpv4(const std::string& host, std::uint32_t& address) {
    const std::vector<std::string> parts = dotParts(host);
    if (parts.size() > 4) return false;
    std::uint64_t whole = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::uint64_t value = 0;
        if (!numberPart(parts[i], value)) return false;
        // Every part but the last is one byte; the last fills the bytes that are left.
        const bool last = i + 1 == parts.size();
        const unsigned bits = last ? 8u * static_cast<unsigned>(4 - i) : 8u;
        if (bits < 64 && value >> bits != 0) return false;
        whole = last ? (whole << bits) | value : (whole << 8) | value;
    }
    address = static_cast<std::uint32_t>(whole);
    return true;
}

// 127.x.x.x and 0.0.0.0, also when a part overflows: such a name may still reach a loopback.
bool isLoopbackIpv4(const std::string& host) {
    const std::vector<std::string> parts = dotParts(host);
    if (parts.size() > 4) return false;
    std::uint64_t first = 0;
    std::uint64_t whole = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::uint64_t value = 0;
        if (!numberPart(parts[i], value)) return false;
        if (i == 0) first = value;
        whole = whole * 256 + value;
    }
    const std::uint64_t topByte = parts.size() == 1 ? first >> 24 : first;
    return topByte == 127 || whole == 0;
}

// "::1", "0:0:0:0:0:0:0:1", "::" and "::ffff:127.0.0.1", also as Windows writes them in network
// paths ("0--1.ipv6-literal.net").
bool isLoopbackIpv6(std::string host) {
    const std::string literal = ".IPV6-LITERAL.NET";
    if (host.size() > literal.size() &&
        host.compare(host.size() - literal.size(), literal.size(), literal) == 0) {
        host.erase(host.size() - literal.size());
        std::replace(host.begin(), host.end(), '-', ':');
        std::replace(host.begin(), host.end(), 'S', '%');
    }
    if (host.find(':') == std::string::npos) return false;
    host = host.substr(0, host.find('%'));
    if (!host.empty() && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::size_t lastColon = host.rfind(':');
    if (host.find('.', lastColon) != std::string::npos) return isLoopbackIpv4(host.substr(lastColon + 1));
    std::string digits;
    for (char c : host)
        if (c != ':' && c != '0') digits += c;
    return digits.empty() || (digits == "1" && host.back() == '1');
}

bool isLoopbackHost(std::string host, const std::vector<std::string>& hostNames) {
    while (!host.empty() && host.back() == '.')
        host.pop_back();
    host = foldedCase(host);
    if (host == "LOCALHOST" || isLoopbackIpv4(host) || isLoopbackIpv6(host)) return true;
    std::uint32_t address = 0;
    const bool numeric = parseIpv4(host, address);
    return std::any_of(hostNames.begin(), hostNames.end(), [&](const std::string& name) {
        std::uint32_t own = 0;
        if (numeric && parseIpv4(name, own)) return own == address;
        return !name.empty() && foldedCase(name) == host;
    });
}

// For "\\server\share\...": whether the share is one of this machine's own, or one of the
// administrative shares ("C$", "ADMIN$") that open whole drives on any machine.
bool isLoopbackOrAdministrativeShare(const std::string& path, const std::vector<std::string>& hostNames) {
    const std::size_t serverEnd = path.find('\\', 2);
    const std::string server =
        path.substr(2, serverEnd == std::string::npos ? std::string::npos : serverEnd - 2);
    if (isLoopbackHost(server, hostNames)) return true;
    if (serverEnd == std::string::npos) return false;
    const std::size_t shareEnd = path.find('\\', serverEnd + 1);
    const std::string share = path.substr(
        serverEnd + 1, shareEnd == std::string::npos ? std::string::npos : shareEnd - serverEnd - 1);
    return !share.empty() && share.back() == '$';
}

FolderVerdict refusedFor(FolderRefusal refusal, const std::string& guardedFolder = std::string()) {
    FolderVerdict verdict;
    verdict.refusal = refusal;
    verdict.guardedFolder = guardedFolder;
    return verdict;
}

bool isOwnLocation(const std::string& folder, const GuardedFolder& location, int owner) {
    return owner != kNoOwner && location.owner == owner && sameFolder(folder, location.path);
}

} // namespace

std::string normalisedFolderPath(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '/', '\\');
    while (result.size() > 1 && result.back() == '\\' && !(result.size() == 3 && hasDriveLetter(result)))
        result.pop_back();
    return result;
}

bool isDriveRoot(const std::string& path) {
    const std::string folder = normalisedFolderPath(path);
    if (folder == "\\") return true;
    if (hasDriveLetter(folder)) return folder.size() == 2 || (folder.size() == 3 && folder[2] == '\\');
    if (folder.compare(0, 2, "\\\\") != 0) return false;
    // "\\server\share": a share is the root of its drive.
    const std::size_t server = folder.find('\\', 2);
    return server == std::string::npos || folder.find('\\', server + 1) == std::string::npos;
}

bool isAbsoluteFolderPath(const std::string& path) {
    const std::string folder = normalisedFolderPath(path);
    if (hasDriveLetter(folder)) return folder.size() >= 3 && folder[2] == '\\';
    // "\\?\" and "\\.\" name devices and paths that Windows takes unchanged: none of the
    // comparisons here would hold for them.
    if (folder.compare(0, 4, "\\\\?\\") == 0 || folder.compare(0, 4, "\\\\.\\") == 0) return false;
    return folder.size() > 2 && folder.compare(0, 2, "\\\\") == 0;
}

bool hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool isPlainPathText(const std::string& text) {
    std::string path = text;
    std::replace(path.begin(), path.end(), '/', '\\');
    return !hasControlCharacter(path) && !startsWith(path, "\\\\.\\") && !startsWith(path, "\\\\?\\") &&
           !startsWith(path, "\\??\\");
}

bool isSameOrAbove(const std::string& folder, const std::string& other) {
    return startsWith(comparable(other), comparable(folder));
}

bool isBelow(const std::string& folder, const std::string& other) {
    const std::string below = comparable(folder);
    const std::string above = comparable(other);
    return below.size() > above.size() && startsWith(below, above);
}

std::string withoutLiteralPrefix(const std::string& path) {
    if (!startsWith(path, "\\\\?\\")) return path;
    const std::string rest = path.substr(4);
    if (hasDriveLetter(rest) && (rest.size() == 2 || rest[2] == '\\')) return rest;
    if (rest.size() > 4 && foldedCase(rest.substr(0, 4)) == "UNC\\") return "\\\\" + rest.substr(4);
    return path;
}

std::string FolderVerdict::reason() const {
    switch (refusal) {
    case FolderRefusal::kNone:
        return std::string();
    case FolderRefusal::kControlCharacter:
        return "a control character in its path";
    case FolderRefusal::kDevicePath:
        return "a device path";
    case FolderRefusal::kNotPlainPath:
        return "not a plain full path";
    case FolderRefusal::kDriveRoot:
        return "a drive's root";
    case FolderRefusal::kShareRoot:
        return "a network share's root";
    case FolderRefusal::kLoopbackOrAdministrativeShare:
        return "a loopback or administrative share";
    case FolderRefusal::kGuardedFolder:
        return "holds or is a guarded folder (" + guardedFolder + ")";
    case FolderRefusal::kInsideWindows:
        return "inside Windows";
    case FolderRefusal::kInsideProgramFolder:
        return "inside this program's folder";
    case FolderRefusal::kUnknownIdentity:
        return "it could not be opened to see what it is";
    }
    return std::string();
}

FolderVerdict judgeFolder(const std::string& folder, const FolderGuard& guard, int owner) {
    if (hasControlCharacter(folder)) return refusedFor(FolderRefusal::kControlCharacter);
    std::string path = normalisedFolderPath(folder);
    if (startsWith(path, "\\\\.\\") || startsWith(path, "\\??\\"))
        return refusedFor(FolderRefusal::kDevicePath);
    path = normalisedFolderPath(withoutLiteralPrefix(path));
    if (startsWith(path, "\\\\?")) return refusedFor(FolderRefusal::kDevicePath);
    const bool network = startsWith(path, "\\\\");
    if (network && isLoopbackOrAdministrativeShare(path, guard.hostNames))
        return refusedFor(FolderRefusal::kLoopbackOrAdministrativeShare);
    if (isDriveRoot(path)) return refusedFor(network ? FolderRefusal::kShareRoot : FolderRefusal::kDriveRoot);
    if (!isAbsoluteFolderPath(path) || !hasOnlyPlainComponents(path))
        return refusedFor(FolderRefusal::kNotPlainPath);

    for (const GuardedFolder& other : guard.guarded) {
        if (other.path.empty() || isOwnLocation(path, other, owner)) continue;
        if (isSameOrAbove(path, other.path)) return refusedFor(FolderRefusal::kGuardedFolder, other.path);
    }
    for (const std::string& windows : guard.windows)
        if (!windows.empty() && isSameOrAbove(path, windows))
            return refusedFor(FolderRefusal::kGuardedFolder, windows);
    for (const std::string& program : guard.programFolders)
        if (!program.empty() && isSameOrAbove(path, program))
            return refusedFor(FolderRefusal::kGuardedFolder, program);
    for (const std::string& program : guard.programFolders)
        if (!program.empty() && isBelow(path, program))
            return refusedFor(FolderRefusal::kInsideProgramFolder);
    for (const std::string& windows : guard.windows) {
        if (!windows.empty() && isBelow(path, windows) &&
            std::none_of(guard.ownInsideWindows.begin(), guard.ownInsideWindows.end(),
                         [&](const GuardedFolder& own) { return isOwnLocation(path, own, owner); }))
            return refusedFor(FolderRefusal::kInsideWindows);
    }
    return FolderVerdict();
}

std::string printablePath(const std::string& path) {
    std::string shown;
    for (char c : path) {
        if (hasControlCharacter(std::string(1, c)))
            shown += "\xEF\xBF\xBD";
        else
            shown += c;
    }
    return shown;
}
