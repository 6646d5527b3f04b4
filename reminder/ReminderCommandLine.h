#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace kestrin {

// What the reminder's command line asks for.
struct ReminderCommandLine {
    std::optional<int> exitStatus;  // set when the program ends without starting
    QString output;                 // the help or the version, for standard output
    QString error;                  // for standard error
    bool now = false;               // --now: the start-up reminder once, then end
    std::chrono::milliseconds idleThreshold = std::chrono::minutes(5);  // --idle-minutes
    bool settings = false;          // --settings: the reminder's settings window, then end
    std::optional<bool> autostart;  // --autostart on|off: start at login or not, then end
};

// The longest --idle-minutes: a day.
constexpr double kMostIdleMinutes = 1440;

// Reads the arguments (the program's path first): --help, --version,
// --now, --settings, --autostart on|off and --idle-minutes N (N minutes, a fraction allowed, more than 0 and
// at most a day). Anything else is an error with status 2. Qt's own options
// are errors too unless qtOptionsPending: the arguments are then read before
// the application object took them away, and only --help and --version are
// answered.
ReminderCommandLine ReadReminderCommandLine(const QStringList& arguments, bool qtOptionsPending);

} // namespace kestrin
