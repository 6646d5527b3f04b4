#pragma once

#include "forms/BookUpdateTurn.h"
#include "help/HtmlHelp.h"
#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "platform/SystemInfo.h"
#include "store/DateTexts.h"
#include "store/EventStore.h"
#include "store/Locations.h"
#include "store/Ordering.h"
#include "store/Settings.h"

#include <QPointer>
#include <QStringList>

#include <cstdint>

namespace kestrin {

class THtmlPopupForm;

// Everything the windows share for the run of the program: created once in
// main() (or by a test) and handed to every window. There is no global state.
// files: the one FileOps every file access of the store, the help installer
// and the folders goes through (a test may hand in a faulty one).
struct AppContext {
    AppContext(SystemInfo& system, Messages& messages, FileOps& files, QStringList arguments = {})
        : system(system),
          messages(messages),
          files(files),
          dates(DateSettings::fromLocale(system.localeDates())),
          store(messages, where, dates, RecordFile(files)),
          help(messages, system.executablePath(), files),
          arguments(std::move(arguments))
    {
    }

    SystemInfo& system;
    Messages& messages;
    FileOps& files;
    Locations where;
    DateSettings dates;  // the short date format is the one process-wide setting
    EventStore store;
    SortState sort;
    HtmlHelp help;  // the help folders, the extraction and KeepHelpOnTop
    QPointer<THtmlPopupForm> HtmlPopupForm;  // the one help window, or none
    std::uint8_t ShowOnStartup = std::uint8_t(DefaultInteger(Setting::ShowOnStartup));
    std::uint8_t ShowWhenIdle = std::uint8_t(DefaultInteger(Setting::ShowWhenIdle));
    QStringList arguments;  // command-line arguments after the program name
    bool configureAtStart = false;  // --configure: the configure dialog at the first activation
    BookUpdateTurn bookUpdates;     // one address-book update at a time
};

} // namespace kestrin
