/*
 * Turns the reminder's arguments into a ReminderCommandLine through QCommandLineParser. --help and
 * --version are answered first, even when parsing failed, and the function returns early while
 * Qt's options are still pending. Otherwise the errors are checked in this order: unknown option,
 * positional argument, bad --autostart value, bad --idle-minutes. The first error fills error and
 * exit status 2 through refuse. Without errors, exitStatus stays empty and the flags and the idle
 * threshold are set.
 */
#include "reminder/ReminderCommandLine.h"

#include "platform/qt/TypedOption.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace kestrin {

namespace {

// The exit status of every usage error that refuse reports.
constexpr int kUsageError = 2;

// The command line's texts, translated in the context "ReminderCommandLine".
QString translated(const char* text)
{
    return QCoreApplication::translate("ReminderCommandLine", text);
}

// QT_TRANSLATE_NOOP only marks the text for collection; it is translated when handed to the
// parser.
const char* const kDescription = QT_TRANSLATE_NOOP(
    "ReminderCommandLine",
    "Reminds of the events of Kestrin Editor's list that come up within the days of\n"
    "warning: at login, by the setting \"Show On Startup\", and while the user is idle,\n"
    "by \"Show When Idle\" (both in the editor's configure dialog). Runs once per session,\n"
    "started by the desktop's autostart entry; it only reads the editor's files.");

// Fills line in place: the reason after the program name, a hint line pointing to --help, and exit
// status 2; output is left as it is.
void refuse(ReminderCommandLine& line, const QString& program, const QString& reason)
{
    line.error = program + QStringLiteral(": ") + reason + u'\n'
                 + translated(QT_TRANSLATE_NOOP("ReminderCommandLine", "Try '%1 --help' for more information.")).arg(program)
                 + u'\n';
    line.exitStatus = kUsageError;
}

} // namespace

ReminderCommandLine ReadReminderCommandLine(const QStringList& arguments, bool qtOptionsPending)
{
    QCommandLineParser parser;
    // In this mode a single-dash word such as "-now" is read as the long option, not as a group of
    // letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(translated(kDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  translated(QT_TRANSLATE_NOOP("ReminderCommandLine", "Shows this help and ends.")));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     translated(QT_TRANSLATE_NOOP("ReminderCommandLine", "Shows the version and ends.")));
    const QCommandLineOption now(QStringLiteral("now"),
                                 translated(QT_TRANSLATE_NOOP("ReminderCommandLine",
                                                              "Shows the start-up reminder once, by \"Show On "
                                                              "Startup\" but never passing it over for \"Never\", "
                                                              "and ends. With neither a display nor a session bus, "
                                                              "prints its lines.")));
    const QCommandLineOption idleMinutes(QStringLiteral("idle-minutes"),
                                         translated(QT_TRANSLATE_NOOP("ReminderCommandLine",
                                                                      "How long the user gives no input before a "
                                                                      "reminder while idle: N minutes, a fraction "
                                                                      "allowed (default 5).")),
                                         translated(QT_TRANSLATE_NOOP("ReminderCommandLine", "N")));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      translated(QT_TRANSLATE_NOOP("ReminderCommandLine",
                                                                   "Opens the reminder's settings: a time of day, "
                                                                   "the snooze, the sound and the start at login.")));
    const QCommandLineOption autostart(QStringLiteral("autostart"),
                                       translated(QT_TRANSLATE_NOOP("ReminderCommandLine",
                                                                    "Starts the reminder at login (on) or not (off), "
                                                                    "for this user, and ends.")),
                                       QStringLiteral("on|off"));
    parser.addOptions({help, version, now, idleMinutes, settings, autostart});

    ReminderCommandLine line;
    // Messages name only the file name of the program's path; value(0) gives an empty string for
    // an empty list.
    const QString program = QFileInfo(arguments.value(0)).fileName();
    const bool understood = parser.parse(arguments);
    // Help and version come before every error, so "--bogus --help" still shows the help.
    if (parser.isSet(help)) {
        line.output = parser.helpText();
        line.exitStatus = 0;
        return line;
    }
    if (parser.isSet(version)) {
        line.output = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        line.exitStatus = 0;
        return line;
    }
    // Qt's own options are still among the arguments, so errors are not judged now and the line
    // comes back without an exit status.
    if (qtOptionsPending)
        return line;
    if (!understood) {
        // An unknown option named as it was typed, else the parser's own reason.
        const QStringList unknown = parser.unknownOptionNames();
        // For example, a typed "-x" is reported by the parser as "x"; TypedOption turns it back
        // into "-x" for the message.
        refuse(line, program,
               unknown.isEmpty() ? parser.errorText()
                                 : translated(QT_TRANSLATE_NOOP("ReminderCommandLine", "Unknown option '%1'."))
                                       .arg(TypedOption(arguments, unknown.first())));
        return line;
    }
    // The reminder takes no positional arguments; only the first one is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        refuse(line, program, translated(QT_TRANSLATE_NOOP("ReminderCommandLine", "unexpected argument '%1'.")).arg(parser.positionalArguments().first()));
        return line;
    }
    line.now = parser.isSet(now);
    line.settings = parser.isSet(settings);
    if (parser.isSet(autostart)) {
        const QString value = parser.value(autostart);
        if (value != QStringLiteral("on") && value != QStringLiteral("off")) {
            refuse(line, program,
                   translated(QT_TRANSLATE_NOOP("ReminderCommandLine", "--autostart takes on or off, not '%1'."))
                       .arg(value));
            return line;
        }
        // autostart stays empty when the option is absent, so "off" and "not given" differ.
        line.autostart = value == QStringLiteral("on");
    }
    if (parser.isSet(idleMinutes)) {
        const QString text = parser.value(idleMinutes);
        bool ok = false;
        // The dot, whatever the user's locale, or the locale's own decimal
        // separator ("0,5" in German); never a group separator.
        double minutes = text.toDouble(&ok);
        if (!ok) {
            QLocale locale = QLocale::system();
            locale.setNumberOptions(QLocale::RejectGroupSeparator);
            minutes = locale.toDouble(text, &ok);
        }
        // isfinite rejects infinities and NaN that a parse may return; the accepted range is above
        // 0 and at most kMostIdleMinutes.
        if (!ok || !std::isfinite(minutes) || minutes <= 0 || minutes > kMostIdleMinutes) {
            refuse(line, program,
                   translated(QT_TRANSLATE_NOOP("ReminderCommandLine",
                                                "--idle-minutes takes a number of minutes above 0 and at most %1, "
                                                "not '%2'."))
                       .arg(kMostIdleMinutes)
                       .arg(text));
            return line;
        }
        // Minutes become milliseconds, rounded: 0.5 gives 30000 ms and 1440 gives 86400000 ms.
        line.idleThreshold = std::chrono::milliseconds(std::llround(minutes * 60000));
        // A tiny positive value such as 0.000001 minutes rounds to 0 ms, so it is raised to 1 ms
        // to keep the threshold above zero.
        if (line.idleThreshold.count() < 1)
            line.idleThreshold = std::chrono::milliseconds(1);
    }
    return line;
}

} // namespace kestrin
