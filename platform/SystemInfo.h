#pragma once

#include <array>
#include <optional>
#include <string>

namespace kestrin {

// A day of the proleptic Gregorian calendar.
struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// What the user's locale says about writing dates, in the pattern letters the
// program uses: d dd m mm mmm mmmm yy yyyy, "/" for the date separator.
struct LocaleDates {
    std::string shortDateFormat;           // empty when the locale gives none
    std::string dateSeparator = "/";
    std::string longTimeFormat = "h:nn:ss AMPM";
    std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonthNames{"January", "February", "March",     "April",
                                               "May",     "June",     "July",      "August",
                                               "September", "October", "November", "December"};
};

// The operating system as the store sees it. The program's implementation asks
// Qt and the system; tests use a fake that points into a temporary folder.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    // The user's documents folder, or nothing when it cannot be determined.
    virtual std::optional<std::string> documentsFolder() = 0;
    // The logon name of the user running the program; empty when unknown.
    virtual std::string logonName() = 0;
    // Full path of the running executable.
    virtual std::string executablePath() = 0;
    // The locale's date settings, read once at program start.
    virtual LocaleDates localeDates() = 0;
    // Today's date; reading a two-number date depends on the current year.
    virtual CivilDate today() = 0;
};

} // namespace kestrin
