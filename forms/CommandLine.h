#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kestrin {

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

// What the command line asks for.
struct CommandLine {
    std::optional<int> exitStatus;  // set when the program ends without starting
    QString output;                 // for standard output: the help or the version
    QString error;                  // for standard error
    QStringList arguments;          // the arguments after the program name and options;
                                    // a first one "Config" opens the configure dialog
};

// Reads the arguments (the program's path first). --help and --version give
// their text and exit status 0; an unknown option gives an error and status 2.
CommandLine ReadCommandLine(const QStringList& arguments, QtOptions qtOptions);

// Writes the command line's output and error to standard output and standard
// error and returns its exit status (0 when it has none).
int ReportCommandLine(const CommandLine& line);

} // namespace kestrin
