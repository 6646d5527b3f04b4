/*
 * Reads and writes the fields of a TBdayRecord in place, at fixed offsets of its 40 bytes, with
 * little-endian integers and doubles independent of the host. The untouched bytes therefore stay
 * exactly as the file had them. Names pass between UTF-8 and Windows-1252 through the Ansi
 * helpers. The exchange pair moves only the event fields between two slots.
 */
#include "store/BdayRecord.h"

#include "platform/Ansi.h"

#include <algorithm>
#include <cstring>

namespace kestrin {

namespace {
// Byte offsets: the length byte is at 0, so the name occupies 1 to 20; the Date's 8 bytes follow
// at 24 and WarnDays's 4 bytes at 36.
constexpr int kNameAt = 1;
constexpr int kDateAt = 24;
constexpr int kToggleAt = 32;
constexpr int kWarnAt = 36;
} // namespace

std::string_view TBdayRecord::NameBytes() const
{
    // The length byte is clamped, so a damaged value never reads past the 20 name bytes into the
    // filler.
    std::size_t length = std::min<std::size_t>(bytes[0], kMaxNameLength);
    return {reinterpret_cast<const char*>(bytes.data() + kNameAt), length};
}

std::string TBdayRecord::Name() const
{
    return ansiToUtf8(NameBytes());
}

void TBdayRecord::setName(std::string_view utf8)
{
    // The text is cut to 20 characters before conversion. The length byte becomes the converted
    // size, and only that many bytes are overwritten.
    std::string ansi = utf8ToAnsi(cutCharacters(utf8, kMaxNameLength));
    bytes[0] = static_cast<std::uint8_t>(ansi.size());
    std::memcpy(bytes.data() + kNameAt, ansi.data(), ansi.size());
}

double TBdayRecord::Date() const
{
    std::uint64_t bits = 0;
    // Bytes are assembled from the highest offset down, so byte 24 lands in the low bits. memcpy
    // then reinterprets those bits as a double.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | bytes[kDateAt + i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void TBdayRecord::setDate(double serial)
{
    std::uint64_t bits;
    std::memcpy(&bits, &serial, sizeof bits);
    // The inverse of Date: the lowest 8 bits go to byte 24.
    for (int i = 0; i < 8; ++i)
        bytes[kDateAt + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

bool TBdayRecord::ToggleOff() const
{
    // Any non-zero byte reads as true.
    return bytes[kToggleAt] != 0;
}

void TBdayRecord::setToggleOff(bool on)
{
    bytes[kToggleAt] = on ? 1 : 0;
}

std::int32_t TBdayRecord::WarnDays() const
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | bytes[kWarnAt + i];
    // The 32 bits are read as two's complement, so bytes FF FF FF FF give -1.
    return static_cast<std::int32_t>(bits);
}

void TBdayRecord::setWarnDays(std::int32_t days)
{
    auto bits = static_cast<std::uint32_t>(days);
    for (int i = 0; i < 4; ++i)
        bytes[kWarnAt + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void TBdayRecord::exchangeEvents(TBdayRecord& a, TBdayRecord& b)
{
    // a is copied first because takeEventFrom overwrites it before b takes a's event.
    TBdayRecord keep = a;
    a.takeEventFrom(b);
    b.takeEventFrom(keep);
}

void TBdayRecord::takeEventFrom(const TBdayRecord& other)
{
    // Copies bytes 0 to 20, the length and all 20 name bytes, stale tail included. The filler and
    // WarnDays are never written.
    std::memcpy(bytes.data(), other.bytes.data(), kNameAt + kMaxNameLength);
    std::memcpy(bytes.data() + kDateAt, other.bytes.data() + kDateAt, 8);
    bytes[kToggleAt] = other.bytes[kToggleAt];
}

} // namespace kestrin
