#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrin {

constexpr int kRecordSize = 40;     // bytes of one record, in memory and on disk
constexpr int kRecordSlots = 501;   // slots of recs; a load reads at most this many
constexpr int kMaxEvents = 500;     // the add command refuses new events from here on
constexpr int kMaxNameLength = 20;  // characters kept of a name

// One event: the very 40 bytes of a data file record, little-endian.
//   0  name length L (0..20)     1  name, Windows-1252, first L bytes meaningful
//  21  filler (3)               24  Date, IEEE 754 binary64 (days since 1899-12-30)
//  32  ToggleOff (0/1)          33  filler (3)
//  36  WarnDays, int32 (meaningful in the first record only)
// Keeping the raw bytes means filler and name tail survive every copy, as the
// companion program has always seen them.
struct TBdayRecord {
    std::array<std::uint8_t, kRecordSize> bytes{};

    // The name as UTF-8; a damaged length byte above 20 reads 20 characters.
    std::string Name() const;
    // The name's stored bytes (Windows-1252), at most 20.
    std::string_view NameBytes() const;
    // Stores the first 20 characters of a UTF-8 text; characters outside
    // Windows-1252 become "?". Bytes after the new length are left as they were.
    void setName(std::string_view utf8);

    double Date() const;
    void setDate(double serial);
    bool ToggleOff() const;
    void setToggleOff(bool on);
    std::int32_t WarnDays() const;
    void setWarnDays(std::int32_t days);

    // Exchanges the event of two slots: name (length and all 20 bytes), date
    // and ToggleOff. WarnDays and the filler stay in their slots.
    static void exchangeEvents(TBdayRecord& a, TBdayRecord& b);
    // Takes the event of another slot, keeping this slot's WarnDays and filler.
    void takeEventFrom(const TBdayRecord& other);

    friend bool operator==(const TBdayRecord&, const TBdayRecord&) = default;
};

} // namespace kestrin
