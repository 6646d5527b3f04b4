#pragma once

#include "platform/FileOps.h"
#include "platform/MessageText.h"
#include "platform/Messages.h"
#include "platform/SystemInfo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kestrin {

// Messages of a run without a window: nothing is asked (a question answers
// No or Cancel), and each text becomes a line for standard error, in the
// user's language.
class ErrorLines : public Messages, public TranslatingMessages {
public:
    void showMessage(const std::string& text) override;
    void showMessage(const MessageText& message) override;
    MsgAnswer messageDialog(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    void errorReport(const std::string& text) override;
    void errorReport(const MessageText& message) override;

    QString lines;
};

// Names the program to Qt: its name (the caption of every message box),
// version, publisher and desktop entry. Called before the application object
// is created.
void SetApplicationIdentity();

// Which options the arguments may still hold besides the program's own.
enum class QtOptions {
    Pending,  // read before the application object took away Qt's own options
              // (-platform, -style ...): only --help and --version are answered
    Removed,  // read after: any option the program does not know is an error
};

// The most days --upcoming looks ahead: a hundred years and more.
constexpr int kMaxUpcomingDays = 36600;

// The address-book commands of the command line.
enum class BookCommand { None, Add, List, Update };

// What the command line asks for.
struct CommandLine {
    std::optional<int> exitStatus;  // set when the program ends without starting
    QString output;                 // for standard output: the help or the version
    QString error;                  // for standard error
    QStringList arguments;          // the arguments after the program name and options;
                                    // a first one "Config" opens the configure dialog
    bool configure = false;         // --configure: the configure dialog, in the running editor
                                    // or at start, also with an empty list
    bool upcoming = false;          // --upcoming: list the coming events (ListUpcoming) and end
    std::optional<int> upcomingDays;  // its DAYS; none for the stored days of warning
    BookCommand book = BookCommand::None;  // --address-book-add, -list, -update: no window
    QString bookLocation;           // --address-book-add's URL or folder
    QString bookUser;               // --user
    bool dryRun = false;            // --dry-run of --address-book-update
    bool allowEmpty = false;        // --allow-empty of --address-book-update
};

// Reads the arguments (the program's path first). --help and --version give
// their text and exit status 0; an unknown option gives an error and status 2
// (while Qt's options are pending, one that is not Qt's either).
// --upcoming takes the argument after the options, if any, as its DAYS (0 to
// kMaxUpcomingDays); another text, a second argument or an option it does
// not know (Qt's own among them: it opens no window) is an error with status 2.
CommandLine ReadCommandLine(const QStringList& arguments, QtOptions qtOptions);

// The --upcoming listing: the events of the data file whose day comes round
// within days of today (the file's days of warning when none are given), as
// UpcomingListing writes them, for standard output with status 0. The data
// file is only read, through files; nothing is created. A missing data file
// (or data folder) lists nothing; a file that cannot be read, or a documents
// folder the system cannot name, gives an error and status 1. A file read
// only in part (a damaged end, more events than the program keeps) is listed
// as far as it was read, with a line saying so for standard error, status 0.
// program names the program in errors.
CommandLine ListUpcoming(std::optional<int> days, SystemInfo& system, FileOps& files, const QString& program);

// Writes the command line's output and error to standard output and standard
// error and returns its exit status (0 when it has none).
int ReportCommandLine(const CommandLine& line);

} // namespace kestrin
