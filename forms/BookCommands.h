#pragma once

#include "forms/CommandLine.h"

#include <functional>
#include <optional>

namespace kestrin {

// The address-book commands of the command line, without a window:
// --address-book-add, --address-book-list and --address-book-update. Output
// is one tab-separated line per book or entry; status 0, or 1 when a book
// could not be read or a file not written. readPassword gives the password
// --address-book-add reads from standard input (nothing at its end).
CommandLine RunBookCommand(const CommandLine& line, SystemInfo& system, FileOps& files, const QString& program,
                           const std::function<std::optional<QString>()>& readPassword);

// A line of standard input without its line end; nothing at the end of input.
std::optional<QString> ReadPasswordLine();

} // namespace kestrin
