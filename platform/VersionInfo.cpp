/*
 * Finds the version record compiled into an executable and formats its file version. read searches
 * the file in 1 MiB chunks for the marker and hands the bytes after each hit to decode, which
 * accepts them only when they carry the signature. Each public function calls ReadFixedVersionInfo
 * and so rereads the file; FileVersionText works from a record already read.
 */
#include "platform/VersionInfo.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrin {

namespace {

// The marker is kept here with every byte flipped, so that the reader's own
// copy of it is not mistaken for a record when the executable holding this
// code is searched.
constexpr std::array<unsigned char, kVersionMarkerSize> kFlippedMarker = {
    0xDC, 0xB4, 0x9A, 0x8C, 0x8B, 0x8D, 0x96, 0x91,
    0xD2, 0xA9, 0x9A, 0x8D, 0x8C, 0x96, 0x90, 0x91};

// Each stored byte is complemented and masked to 8 bits, which rebuilds the 16-byte marker at run
// time.
std::string marker()
{
    std::string m(kVersionMarkerSize, '\0');
    for (int i = 0; i < kVersionMarkerSize; ++i)
        m[i] = static_cast<char>(~kFlippedMarker[i] & 0xFF);
    return m;
}

// Builds the value from the highest byte down, so bytes BD 04 EF FE at at give 0xFEEF04BD. The
// caller must ensure at + 4 <= bytes.size().
std::uint32_t le32(std::string_view bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// A record at the start of bytes (just after a marker), if it is one.
std::optional<TFixedFileInfo> decode(std::string_view bytes)
{
    // Fewer than 24 bytes cannot hold the six numbers, so a marker near the end of the file yields
    // nothing.
    if (bytes.size() < static_cast<std::size_t>(kVersionRecordSize))
        return std::nullopt;
    TFixedFileInfo info;
    info.dwSignature = le32(bytes, 0);
    // A marker followed by any other value is rejected here, and read then looks for a later
    // marker.
    if (info.dwSignature != kVersionSignature)
        return std::nullopt;
    info.dwStrucVersion = le32(bytes, 4);
    info.dwFileVersionMS = le32(bytes, 8);
    info.dwFileVersionLS = le32(bytes, 12);
    info.dwProductVersionMS = le32(bytes, 16);
    info.dwProductVersionLS = le32(bytes, 20);
    return info;
}

std::optional<TFixedFileInfo> read(FileOps& ops, const std::string& path)
{
    std::unique_ptr<ReadableFile> in;
    if (ops.openRead(path, in) != 0)
        return std::nullopt;
    const std::string m = marker();
    const std::boyer_moore_horspool_searcher search(m.begin(), m.end());
    // Chunks overlap by a marker and a record, so a record cut by a chunk
    // boundary is seen whole in the next chunk.
    constexpr std::size_t kChunk = 1 << 20;
    // Marker plus record is 40 bytes, so keeping 39 keeps every marker whose record was cut off,
    // along with any partial marker at the tail.
    const std::size_t keep = kVersionMarkerSize + kVersionRecordSize - 1;
    std::string window;
    std::vector<char> buffer(kChunk);
    bool last = false;
    while (!last) {
        std::size_t got = 0;
        if (in->read(reinterpret_cast<std::uint8_t*>(buffer.data()), buffer.size(), got) != 0)
            return std::nullopt;
        // A short read marks the end; a file that is an exact multiple of the chunk size ends with
        // a read of 0 bytes.
        last = got < buffer.size();
        window.append(buffer.data(), got);
        auto from = window.begin();
        while (true) {
            auto hit = std::search(from, window.end(), search);
            if (hit == window.end())
                break;
            const auto at = static_cast<std::size_t>(hit - window.begin()) + kVersionMarkerSize;
            // At the end of the file the short slice goes to decode anyway, which rejects it.
            if (window.size() - at < static_cast<std::size_t>(kVersionRecordSize) && !last)
                break;  // the record may continue in the next chunk
            if (auto info = decode(std::string_view(window).substr(at)))
                return info;
            // Searching on from one byte past the rejected hit finds markers that overlap it.
            from = hit + 1;
        }
        if (window.size() > keep)
            window.erase(0, window.size() - keep);
    }
    return std::nullopt;
}

// pick chooses which half of the record to print; an unreadable file gives an empty string.
std::string part(FileOps& ops, const std::string& path,
                 const std::function<std::uint32_t(const TFixedFileInfo&)>& pick)
{
    TFixedFileInfo info;
    if (!ReadFixedVersionInfo(ops, path, info))
        return {};
    return std::to_string(pick(info));
}

} // namespace

// On failure info keeps its previous contents.
bool ReadFixedVersionInfo(FileOps& ops, const std::string& path, TFixedFileInfo& info)
{
    auto found = read(ops, path);
    if (!found)
        return false;
    info = *found;
    return true;
}

std::string VersionMajorMinor(FileOps& ops, const std::string& path)
{
    TFixedFileInfo info;
    if (!ReadFixedVersionInfo(ops, path, info))
        return {};
    // For example, dwFileVersionMS 0x00020005 gives "2.5".
    return std::to_string(info.dwFileVersionMS >> 16) + "." +
           std::to_string(info.dwFileVersionMS & 0xFFFFu);
}

std::string VersionRelease(FileOps& ops, const std::string& path)
{
    return part(ops, path, [](const TFixedFileInfo& i) { return i.dwFileVersionLS >> 16; });
}

std::string VersionBuild(FileOps& ops, const std::string& path)
{
    return part(ops, path, [](const TFixedFileInfo& i) { return i.dwFileVersionLS & 0xFFFFu; });
}

std::string FileVersionText(const TFixedFileInfo& info)
{
    return std::to_string(info.dwFileVersionMS >> 16) + "." + std::to_string(info.dwFileVersionMS & 0xFFFFu) +
           "." + std::to_string(info.dwFileVersionLS >> 16) + "." +
           std::to_string(info.dwFileVersionLS & 0xFFFFu);
}

} // namespace kestrin
