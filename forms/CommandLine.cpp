#include "forms/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace kestrin {

namespace {

constexpr int kUsageError = 2;

const char* const kDescription =
    "Keeps one user's list of named dates: birthdays, anniversaries and other\n"
    "events, each a name and a date. The companion reminder program reads the\n"
    "same files. Everything is kept in the folder Ardwell/Kestrin/ below the\n"
    "documents folder (usually ~/Documents/Ardwell/Kestrin/).";

const char* const kConfigHelp =
    "Opens the configure dialog at start, when the list holds at least one\n"
    "event, and ends the program when that dialog closes. Only this exact\n"
    "spelling, as the first argument, counts; any other argument is passed over.";

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kestrin Editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION_TEXT));
    QCoreApplication::setOrganizationName(QStringLiteral("Ardwell Software"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRIN_APP_ID));
}

CommandLine ReadCommandLine(const QStringList& arguments, QtOptions qtOptions)
{
    QCommandLineParser parser;
    // "-style" is one word, not -s -t -y -l -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("Config"), QString::fromLatin1(kConfigHelp),
                                 QStringLiteral("[Config]"));

    CommandLine line;
    const bool understood = parser.parse(arguments);
    if (parser.isSet(help)) {
        line.output = parser.helpText();
        line.exitStatus = 0;
    } else if (parser.isSet(version)) {
        line.output = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        line.exitStatus = 0;
    } else if (!understood && qtOptions == QtOptions::Removed) {
        const QString program = QFileInfo(arguments.value(0)).fileName();
        line.error = program + QStringLiteral(": ") + parser.errorText() + u'\n' + QStringLiteral("Try '") +
                     program + QStringLiteral(" --help' for more information.\n");
        line.exitStatus = kUsageError;
    }
    line.arguments = parser.positionalArguments();
    return line;
}

int ReportCommandLine(const CommandLine& line)
{
    if (!line.output.isEmpty())
        write(stdout, line.output);
    if (!line.error.isEmpty())
        write(stderr, line.error);
    return line.exitStatus.value_or(0);
}

} // namespace kestrin
