#pragma once

#include "platform/OsVersion.h"
#include "store/DateTexts.h"

#include <QLabel>

#include <string>

namespace kestrin {

// What a TDataLabel shows.
enum TDisplayType {
    dtLongDate,   // " Revised: " + the file date as " mmmm d, yyyy "
    dtShortDate,  // " Revised: " + the file date in the short date format
    dtNumber,     // " Revision: " + the file date as days since 1899-12-30 + " "
    dtWinVer,     // "os:  Win32s", "os:  Windows 95" or "os:  Windows NT"; else empty
    dtDosVer,     // " Dos Version: " + the packed system version's major.minor + " "
};

// A label whose text tells about the program's file or the system; the file
// date is the last modification date of the executable, in local time. The
// text is computed whenever Display is set; it starts as dtLongDate.
class TDataLabel : public QLabel {
    Q_OBJECT

public:
    TDataLabel(std::string executablePath, const DateSettings& dates, OsVersion os = RunningOsVersion(),
               QWidget* parent = nullptr);

    TDisplayType Display() const { return display; }
    void setDisplay(TDisplayType kind);

private:
    QString textFor(TDisplayType kind) const;

    std::string executablePath;
    const DateSettings& dates;
    OsVersion os;
    TDisplayType display = dtLongDate;
};

} // namespace kestrin
