/*
 * Turns the program's arguments into a CommandLine value that says what to do, answers the
 * --upcoming listing without a window, and writes the result to the standard streams.
 * ReadCommandLine parses with QCommandLineParser and fills in one of three things: output with an
 * exit status (help, version), an error with status 2, or the request fields. ListUpcoming reads
 * the data file through an EventStore and collects the store's messages in ErrorLines instead of
 * showing dialogs. ReportCommandLine prints whichever texts were set. Every user-facing text is
 * marked in the "CommandLine" context and translated only when used, so it follows the translator
 * installed at that moment.
 */
#include "forms/CommandLine.h"

#include "platform/RecordFile.h"
#include "platform/qt/TranslatedMessage.h"
#include "platform/qt/TypedOption.h"
#include "store/Anniversary.h"
#include "store/EventStore.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace kestrin {

namespace {

// Exit status of a refused command line, set only by refuse; help and version end with 0 and a
// failed listing with 1.
constexpr int kUsageError = 2;

// A text of the command line, marked with QT_TRANSLATE_NOOP("CommandLine", ...),
// in the user's language.
QString translated(const char* text)
{
    // The lookup happens at run time; QT_TRANSLATE_NOOP only marks the text for extraction and
    // leaves the English unchanged, and that English comes back when no translation is found.
    return QCoreApplication::translate("CommandLine", text);
}

// Kept untranslated here and passed through translated() where it is used, so it follows the
// language loaded at that time rather than at static initialisation.
const char* const kDescription = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Keeps one user's list of named dates: birthdays, anniversaries and other\n"
    "events, each a name and a date. The companion reminder program reads the\n"
    "same files. Everything is kept in the folder Ardwell/Kestrin/ below the\n"
    "documents folder (usually ~/Documents/Ardwell/Kestrin/).");

const char* const kConfigHelp = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Opens the configure dialog at start, when the list holds at least one "
    "event, and ends the program when that dialog closes. Only this exact "
    "spelling, as the first argument, counts; any other argument is passed over.");

const char* const kConfigureHelp = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Opens the configure dialog of the reminder settings: in the editor already running on "
    "the data folder, else at start, also when the list is empty. An editor started for it "
    "ends when that dialog closes, unless the list is empty.");

// One paragraph: the parser wraps it to the width of its column.
const char* const kUpcomingHelp = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Prints the events whose day comes round within DAYS days, today included, and ends: "
    "DAYS is the argument after the options, a whole number from 0 to %1; without it, "
    "the days of warning. One line per event, soonest first: the days until it, its date "
    "(YYYY-MM-DD), the age or anniversary it reaches and its name, separated by tabs. "
    "Needs no display; only reads the data file.");

// The error of a command line the program does not take: status 2.
void refuse(CommandLine& line, const QString& program, const QString& reason)
{
    // The multi-argument arg() fills %1 and %2 in one pass, so a reason that itself holds "%1" is
    // not replaced a second time.
    line.error = translated(QT_TRANSLATE_NOOP("CommandLine", "%1: %2\nTry '%1 --help' for more information.\n"))
                     .arg(program, reason);
    // With exitStatus set, the run ends with status 2; an error text alone would leave the line a
    // plain request.
    line.exitStatus = kUsageError;
}

// Why the parser refused arguments: an unknown option named as it was typed,
// else the parser's own reason ("Missing value after '--user'.").
QString refusal(const QCommandLineParser& parser, const QStringList& arguments, const QString& unknown)
{
    // With no unknown option to name, for example a missing value, the parser's own message is
    // used as it stands.
    if (unknown.isEmpty())
        return parser.errorText();
    // The raw arguments go to TypedOption so the option can be shown as it was typed, with its
    // dashes, rather than as the bare name the parser reports.
    return translated(QT_TRANSLATE_NOOP("CommandLine", "Unknown option '%1'.")).arg(TypedOption(arguments, unknown));
}

// DAYS of --upcoming: digits only, at most kMaxUpcomingDays.
std::optional<int> upcomingDays(const QString& text)
{
    // Nine digits at most keep days * 10 + digit inside int: the largest, 999999999, fits, and a
    // longer text could never be within kMaxUpcomingDays anyway. An empty text, a sign or a space
    // is refused.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int days = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Example: "045" gives 0, then 4, then 45; leading zeros are accepted.
        days = days * 10 + (c.unicode() - u'0');
    }
    // "36601" parses but is refused here; "36600" is the largest DAYS accepted.
    if (days > kMaxUpcomingDays)
        return std::nullopt;
    return days;
}

// The options the window system takes for itself (QGuiApplication,
// QApplication and the X11 platform), with one or two dashes: they are
// still in the arguments while the window system is not reached yet.
bool isQtOption(const QString& name)
{
    // Names are compared without dashes, as unknownOptionNames reports them; an unknown name
    // missing from this list becomes the program's own error.
    static const QStringList names{
        "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
        "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "reverse", "session", "display",
        "name", "visual", "ncols", "cmap", "nograb", "dograb", "sync", "style", "stylesheet",
        "widgetcount", "fn", "font", "bg", "background", "fg", "foreground", "btn", "button", "im",
        "inputstyle", "testability"};
    return names.contains(name);
}

// "-5" after --upcoming reads as an option named "5".
bool isNegativeNumber(const QString& optionName)
{
    // With ParseAsLongOptions, "-5" turns into an unknown option named "5" and "-12" into one
    // named "12"; any name made only of digits counts, an empty one does not.
    return !optionName.isEmpty()
           && std::all_of(optionName.begin(), optionName.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The help with a usage line that names the program, not the path it was
// started by, and shows both ways to run it.
QString helpText(const QCommandLineParser& parser, const QString& program)
{
    // The parser's first line is its own usage line; everything from the start up to, but not
    // including, the first newline is replaced, and the description, options and arguments after
    // it are kept.
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(u'\n');
    text.replace(
        0, end,
        translated(QT_TRANSLATE_NOOP("CommandLine", "Usage: %1 [options] [Config]\n       %1 --upcoming [DAYS]"))
            .arg(program));
    return text;
}

void write(std::FILE* stream, const QString& text)
{
    // Converted to the local 8-bit encoding for the terminal and flushed at once, so output and
    // error appear in the order they were written even when stdout is buffered.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void ErrorLines::showMessage(const std::string& text)
{
    // Each text is appended as one line, in order; nothing appears until ListUpcoming copies lines
    // into the error that ReportCommandLine writes to standard error.
    lines += QString::fromStdString(text) + u'\n';
}

// The icon is dropped and the text is recorded as a line; the answer comes from
// closedAnswer(buttons), so no question waits for input.
MsgAnswer ErrorLines::messageDialog(const std::string& text, MsgIcon, MsgButtons buttons)
{
    showMessage(text);
    return closedAnswer(buttons);
}

void ErrorLines::showMessage(const MessageText& message)
{
    lines += TranslatedMessage(message) + u'\n';
}

void ErrorLines::errorReport(const std::string& text)
{
    // errorReportText shapes the text before it becomes a line, and both overloads end up here.
    showMessage(errorReportText(text));
}

void ErrorLines::errorReport(const MessageText& message)
{
    // The message is translated first and then passed to the string overload, so both kinds of
    // error report are worded by errorReportText.
    errorReport(TranslatedMessage(message).toStdString());
}

void SetApplicationIdentity()
{
    // The name and version set here are the ones --version prints.
    QCoreApplication::setApplicationName(QStringLiteral("Kestrin Editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION_TEXT));
    QCoreApplication::setOrganizationName(QStringLiteral("Ardwell Software"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRIN_APP_ID));
}

// A new parser is built on each call and every option is registered; the arguments are parsed
// once, and the results are then checked in a fixed order: help, version, --upcoming, the
// address-book options, and only after those the unknown options. So "--upcoming --version" prints
// the version. configure and the positional arguments are copied into the result in every case,
// even when the line is refused.
CommandLine ReadCommandLine(const QStringList& arguments, QtOptions qtOptions)
{
    QCommandLineParser parser;
    // "-style" is one word, not -s -t -y -l -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(translated(kDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  translated(QT_TRANSLATE_NOOP("CommandLine", "Shows this help and ends.")));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     translated(QT_TRANSLATE_NOOP("CommandLine", "Shows the version and ends.")));
    const QCommandLineOption configure(QStringLiteral("configure"), translated(kConfigureHelp));
    const QCommandLineOption upcoming(QStringLiteral("upcoming"),
                                      translated(kUpcomingHelp).arg(kMaxUpcomingDays));
    const QCommandLineOption bookAdd(
        QStringLiteral("address-book-add"),
        translated(QT_TRANSLATE_NOOP("CommandLine", "Follows the CardDAV address book at URL, or the folder of vCards "
                                                    "FOLDER, and ends. With --user, the password is read from standard "
                                                    "input and kept in the desktop's secret service.")),
        translated(QT_TRANSLATE_NOOP("CommandLine", "URL|FOLDER")));
    const QCommandLineOption bookUser(
        QStringLiteral("user"),
        translated(QT_TRANSLATE_NOOP("CommandLine", "The user name at the server of --address-book-add.")),
        translated(QT_TRANSLATE_NOOP("CommandLine", "NAME")));
    const QCommandLineOption bookList(
        QStringLiteral("address-book-list"),
        translated(QT_TRANSLATE_NOOP("CommandLine", "Lists the followed address books, one a line: number, kind, "
                                                    "address, user and whether it is updated at start-up, separated "
                                                    "by tabs, and ends.")));
    const QCommandLineOption bookUpdate(
        QStringLiteral("address-book-update"),
        translated(QT_TRANSLATE_NOOP(
            "CommandLine",
            "Updates the events from every followed address book and ends: one line per added, changed, "
            "removed, conflicting and skipped entry (what, name, YYYY-MM-DD, reason, separated by tabs). "
            "Everything but the conflicts is applied. While an editor holds the data folder, that editor "
            "is asked to update and shows its preview. Status 1 when an address book could not be read.")));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        translated(QT_TRANSLATE_NOOP("CommandLine", "With --address-book-update: lists what would change, and changes "
                                                    "nothing.")));
    const QCommandLineOption allowEmpty(
        QStringLiteral("allow-empty"),
        translated(QT_TRANSLATE_NOOP("CommandLine", "With --address-book-update: removes the events of an address book "
                                                    "that has no cards now, or lost more than half of them at once. "
                                                    "Without it they stay, and the status is 1.")));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(configure);
    parser.addOption(upcoming);
    for (const QCommandLineOption* o : {&bookAdd, &bookUser, &bookList, &bookUpdate, &dryRun, &allowEmpty})
        parser.addOption(*o);
    parser.addPositionalArgument(QStringLiteral("Config"), translated(kConfigHelp),
                                 QStringLiteral("[Config]"));

    CommandLine line;
    // understood is false for an unknown option or a missing value; it is acted on only inside the
    // branches below, never before help and version.
    const bool understood = parser.parse(arguments);
    // Messages name only the file name of the path the program was started by, so "/opt/x/prog"
    // gives "prog"; an empty argument list gives an empty name.
    const QString program = QFileInfo(arguments.value(0)).fileName();
    const QStringList unknown = parser.unknownOptionNames();
    if (parser.isSet(help)) {
        line.output = helpText(parser, program);
        line.exitStatus = 0;
    } else if (parser.isSet(version)) {
        line.output = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        line.exitStatus = 0;
    } else if (parser.isSet(upcoming)) {
        // Answered before the window system is reached, where Qt's own
        // options would be taken: with no window to apply to, they are
        // refused like any other unknown option.
        QStringList days = parser.positionalArguments();
        // The first all-digit unknown option is taken as a negative DAYS and put back in front
        // with its dash, so the message shows "-5" as it was typed.
        const auto negative = std::find_if(unknown.begin(), unknown.end(), isNegativeNumber);
        if (negative != unknown.end())
            days.prepend(QStringLiteral("-") + *negative);
        const auto refuseDays = [&] {
            refuse(line, program,
                   translated(QT_TRANSLATE_NOOP("CommandLine",
                                                "DAYS of --upcoming must be a whole number from 0 to %1, not '%2'."))
                       .arg(kMaxUpcomingDays)
                       .arg(days.first()));
        };
        // This is checked before understood because "-5" also makes parse fail; in the other order
        // the user would see an unknown-option message instead of the DAYS range.
        if (negative != unknown.end()) {
            refuseDays();
        } else if (!understood) {
            refuse(line, program, refusal(parser, arguments, unknown.value(0)));
        } else if (days.size() > 1) {
            refuse(line, program,
                   translated(QT_TRANSLATE_NOOP("CommandLine", "--upcoming takes one number of days, not '%1'."))
                       .arg(days.join(u' ')));
        } else if (!days.isEmpty() && !upcomingDays(days.first())) {
            refuseDays();
        } else {
            // upcomingDays stays empty when no DAYS was given, and ListUpcoming then falls back to
            // the stored days of warning.
            line.upcoming = true;
            if (!days.isEmpty())
                line.upcomingDays = upcomingDays(days.first());
        }
    } else if (parser.isSet(bookAdd) || parser.isSet(bookList) || parser.isSet(bookUpdate) || parser.isSet(bookUser)
               || parser.isSet(dryRun) || parser.isSet(allowEmpty)) {
        // Answered without a window, like --upcoming.
        const int commands = int(parser.isSet(bookAdd)) + int(parser.isSet(bookList)) + int(parser.isSet(bookUpdate));
        // commands counts the three address-book commands; none of them (only --user, --dry-run or
        // --allow-empty) or two of them are refused alike. For example, --address-book-list
        // --address-book-update gives 2.
        if (!understood) {
            refuse(line, program, refusal(parser, arguments, unknown.value(0)));
        } else if (commands != 1) {
            refuse(
                line, program,
                translated(QT_TRANSLATE_NOOP(
                    "CommandLine", "give one of --address-book-add, --address-book-list and --address-book-update.")));
        } else if (parser.isSet(bookUser) && !parser.isSet(bookAdd)) {
            refuse(line, program, translated(QT_TRANSLATE_NOOP("CommandLine", "--user goes with --address-book-add.")));
        } else if (parser.isSet(dryRun) && !parser.isSet(bookUpdate)) {
            refuse(line, program,
                   translated(QT_TRANSLATE_NOOP("CommandLine", "--dry-run goes with --address-book-update.")));
        } else if (parser.isSet(allowEmpty) && !parser.isSet(bookUpdate)) {
            refuse(line, program,
                   translated(QT_TRANSLATE_NOOP("CommandLine", "--allow-empty goes with --address-book-update.")));
        } else if (!parser.positionalArguments().isEmpty()) {
            refuse(line, program,
                   translated(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument '%1'."))
                       .arg(parser.positionalArguments().join(u' ')));
        } else if (parser.isSet(bookAdd) && parser.value(bookAdd).trimmed().isEmpty()) {
            // The value is trimmed first, so a location of spaces only counts as none.
            refuse(line, program,
                   translated(QT_TRANSLATE_NOOP("CommandLine", "--address-book-add needs a URL or a folder.")));
        } else {
            // Exactly one command is set by this point; Update is reached only when neither Add
            // nor List is set.
            line.book = parser.isSet(bookAdd) ? BookCommand::Add
                        : parser.isSet(bookList) ? BookCommand::List
                                                 : BookCommand::Update;
            // value() of an unset option is empty, so bookLocation is empty for List and Update,
            // and bookUser is empty without --user.
            line.bookLocation = parser.value(bookAdd).trimmed();
            line.bookUser = parser.value(bookUser).trimmed();
            line.dryRun = parser.isSet(dryRun);
            line.allowEmpty = parser.isSet(allowEmpty);
        }
    } else if (!understood && qtOptions == QtOptions::Removed) {
        // Once the application object has taken Qt's options, anything still unknown is the
        // program's error; only the first such option is named.
        refuse(line, program, refusal(parser, arguments, unknown.value(0)));
    } else if (!understood) {
        // Refused before the window system is reached, which without a
        // display would end the program with no word of the option.
        const auto notQts = std::find_if_not(unknown.begin(), unknown.end(), isQtOption);
        // While Qt's options are pending they are passed over, and only the first unknown name
        // outside the list is refused; when all of them are Qt's, exitStatus stays unset and the
        // run goes on, so the window system can take them.
        if (notQts != unknown.end())
            refuse(line, program, refusal(parser, arguments, *notQts));
    }
    // Set whichever branch ran, even after a refusal or with --help, so "--configure --help" has
    // configure set alongside exit status 0.
    line.configure = parser.isSet(configure);
    line.arguments = parser.positionalArguments();
    return line;
}

CommandLine ListUpcoming(std::optional<int> days, SystemInfo& system, FileOps& files, const QString& program)
{
    CommandLine line;
    // The line starts as a failure, so each early return below reports status 1; only a completed
    // listing sets 0.
    line.exitStatus = 1;
    // Without a documents folder there is no data folder path to build, so no file is opened.
    if (!system.documentsFolder()) {
        line.error =
            translated(QT_TRANSLATE_NOOP("CommandLine",
                                         "%1: the documents folder is not known, so the data file cannot be found.\n"))
                .arg(program);
        return line;
    }
    // Only DataFolder is given; SetDataPaths fills in the paths used below, such as DataFileName,
    // from it.
    Locations where;
    where.DataFolder = DataFolderPath(system);
    SetDataPaths(where);
    // Messages raised while loading are gathered here instead of being shown, and they become the
    // start of the error text.
    ErrorLines messages;
    const DateSettings dates;
    EventStore store(messages, where, dates, RecordFile(files));
    // LoadForReading returns 0 on success; any other value is a failure code, which
    // RecordFile::failureText turns into words for the message.
    if (const int failure = store.LoadForReading(); failure != 0) {
        line.error = translated(QT_TRANSLATE_NOOP("CommandLine", "%1: the data file %2 could not be read: %3.\n"))
                         .arg(program, QString::fromStdString(where.DataFileName),
                              QString::fromStdString(RecordFile::failureText(failure)));
        return line;
    }
    // Assigned rather than appended: the load's messages come first, and the notes about a partial
    // read follow them.
    line.error = messages.lines;
    // As the window does, a file read only in part is listed as far as it
    // was read, and that is said.
    const QString file = QString::fromStdString(where.DataFileName);
    const EventStore::LeftOut leftOut = store.LeftOutByLoad();
    // recordsBeyond counts the events past the slots that are kept, so the file's total is
    // recordsBeyond + kRecordSlots; with 3 beyond, the text names kRecordSlots + 3 events and says
    // the first kRecordSlots are listed.
    if (leftOut.recordsBeyond > 0)
        line.error +=
            translated(QT_TRANSLATE_NOOP(
                           "CommandLine",
                           "%1: the data file %2 holds %3 events, more than the %4 this program keeps; the first %4 "
                           "are listed.\n"))
                .arg(program, file)
                .arg(leftOut.recordsBeyond + kRecordSlots)
                .arg(kRecordSlots);
    // A damaged tail is reported with its size in bytes; the events read before it are still
    // listed and the status stays 0.
    if (leftOut.damagedEndBytes > 0)
        line.error +=
            translated(QT_TRANSLATE_NOOP(
                           "CommandLine",
                           "%1: the data file %2 ends in a damaged piece of %3 bytes, which is no event; the events "
                           "before it are listed.\n"))
                .arg(program, file)
                .arg(leftOut.damagedEndBytes);
    // An explicit DAYS, 0 included, wins; only when none was given are the store's days of warning
    // used. Today comes from system, so the listing follows its clock.
    line.output = QString::fromStdString(UpcomingListing(store, system.today(), days.value_or(store.warnDays())));
    line.exitStatus = 0;
    return line;
}

int ReportCommandLine(const CommandLine& line)
{
    // Output is written first and error second, each skipped when empty; a line with no
    // exitStatus, a plain request to start, returns 0.
    if (!line.output.isEmpty())
        write(stdout, line.output);
    if (!line.error.isEmpty())
        write(stderr, line.error);
    return line.exitStatus.value_or(0);
}

} // namespace kestrin
