#pragma once

#include <QString>
#include <QStringList>

namespace kestrin {

// An option of arguments (a program's whole command line) as the user typed
// it, dashes and all ("--bogus", "-x"), without a value given after "=":
// name is the option's name as QCommandLineParser gives it, without dashes.
// Options end at "--". An option not found is given its usual dashes.
QString TypedOption(const QStringList& arguments, const QString& name);

} // namespace kestrin
