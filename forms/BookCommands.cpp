/*
 * Runs the address-book commands of the command line without a window. RunBookCommand finds the
 * data folder through placeOf, then hands the command to addBook, listBooks or updateBooks. Each
 * of these returns a CommandLine holding output text, error text and an exit status. addBook and
 * listBooks load the file of followed books, and addBook saves it again. updateBooks also loads
 * the event store, then plans, applies and reports each book's update in turn, writing one
 * tab-separated line per entry. A dry run swaps in ReadOnlyFiles, so the same path runs with every
 * write refused.
 */
#include "forms/BookCommands.h"

#include "exchange/AddressBooks.h"
#include "exchange/BookUpdate.h"
#include "forms/AddressBooks.h"
#include "forms/BookNetworkModule.h"
#include "forms/SingleEditor.h"
#include "platform/qt/TranslatedMessage.h"
#include "store/DateTexts.h"
#include "store/EventStore.h"
#include "store/Ordering.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <iostream>
#include <string>

namespace kestrin {

namespace {

// The lists a re-sort refills: nobody reads them here.
class NoList : public TextList {
public:
    void clear() override { n = 0; }
    // Only the count is kept, so count() agrees with what a refill added, while the texts
    // themselves are dropped.
    void add(const std::string&) override { ++n; }
    int count() const override { return n; }
    void setCurrentIndex(int index) override { current = index; }
    int currentIndex() const override { return current; }

private:
    int n = 0;
    // -1 means no current row until setCurrentIndex is called.
    int current = -1;
};

// The files as a dry run sees them: everything reads, nothing is written.
// The update runs as the real one does, its changes kept in memory only.
class ReadOnlyFiles : public FileOpsWrapper {
public:
    using FileOpsWrapper::FileOpsWrapper;

    // Answers as a read-only file system would, with EROFS, and clears tempPath so the caller is
    // left with neither a file nor a path.
    int createTemp(const std::string&, std::unique_ptr<WritableFile>& file, std::string& tempPath) override
    {
        tempPath.clear();
        return refused(file);
    }
    int createNew(const std::string&, std::unique_ptr<WritableFile>& file) override { return refused(file); }
    int createUnique(const std::string&, const std::string&, std::unique_ptr<WritableFile>& file,
                     std::string& path) override
    {
        path.clear();
        return refused(file);
    }
    // Every write-side operation answers EROFS; the operations not overridden here keep
    // FileOpsWrapper's behaviour, so reading works as in a real run.
    int checkWritable(const std::string&) override { return EROFS; }
    int openInPlace(const std::string&, std::unique_ptr<WritableFile>& file) override { return refused(file); }
    int rename(const std::string&, const std::string&) override { return EROFS; }
    int syncFolder(const std::string&) override { return EROFS; }
    int remove(const std::string&) override { return EROFS; }
    int createFolders(const std::string&) override { return EROFS; }

private:
    // Resets the out-parameter so that no writable file is handed back along with the error.
    static int refused(std::unique_ptr<WritableFile>& file)
    {
        file.reset();
        return EROFS;
    }
};

QString field(const std::string& text)
{
    // A tab or a line break inside a field would break the line into others.
    QString out = QString::fromStdString(text);
    // \r is replaced as well, so a CR LF pair becomes two spaces and the line keeps its fixed
    // number of tab-separated fields.
    out.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return out;
}

QString dateField(const UpdateEntry& entry)
{
    // An undated entry gives an empty date field.
    if (!entry.dated)
        return {};
    // A date without a year is formatted in the year 2000, which is a leap year, so 29 February
    // can be formatted too; mid(5) then drops the "2000-" part. For example, month 3 and day 14
    // give "2000-03-14", then "03-14", then "--03-14".
    if (!entry.hasYear)
        return QStringLiteral("--") + QString::fromStdString(IsoDate({2000, entry.date.month, entry.date.day})).mid(5);
    return QString::fromStdString(IsoDate(entry.date));
}

// The line that says the file of books could not be read or written.
QString booksFileError(const QString& program, const std::string& path, const char* verb, int rc)
{
    // verb is "read" or "written" at the calls shown, and rc is turned into words by
    // AddressBooksErrorText.
    return program + QStringLiteral(": the list of address books %1 could not be %2: %3.\n")
                         .arg(QString::fromStdString(path), QString::fromLatin1(verb),
                              QString::fromStdString(AddressBooksErrorText(rc)));
}

// Unless the command line allows it, a book that gives far less than before
// keeps its events, and what is remembered of them, and says so on standard
// error. True when it kept an event the update would have removed.
bool keepWhenEmptied(const CommandLine& line, const AddressBook& book, std::size_t cards, UpdatePlan& plan,
                     const QString& program, QString& error)
{
    const BookShrink shrink = ShrinkOf(plan, cards);
    // A book that did not shrink, or --allow-empty, leaves the plan exactly as PlanUpdate made it.
    if (shrink == BookShrink::None || line.allowEmpty)
        return false;
    // Counted before KeepGone runs on the plan, so the message reports the removals the update
    // would have made; this count is the %n of the message.
    const int removals = plan.count(UpdateAction::Remove);
    KeepGone(plan, shrink);
    // When there was nothing to remove, nothing kept needs reporting, so there is no message and
    // the book does not count as a failure.
    if (removals == 0)
        return false;
    // An emptied book has its own wording. Any other shrink names the numbers, for example "lost 7
    // of the 10 cards", and %n picks the singular or plural sentence from removals.
    const MessageText kept =
        shrink == BookShrink::Emptied
            ? MessageText{QT_TRANSLATE_N_NOOP("Messages", "The address book %1 has no cards now: its %n events were not "
                                                          "removed (--allow-empty removes them)."),
                          {book.location}, removals,
                          "The address book %1 has no cards now: its %n event was not removed (--allow-empty removes "
                          "it)."}
            : MessageText{QT_TRANSLATE_N_NOOP("Messages", "The address book %1 lost %2 of the %3 cards its events came "
                                                          "from: their %n events were not removed (--allow-empty "
                                                          "removes them)."),
                          {book.location, std::to_string(plan.contactsGone), std::to_string(plan.contactsBefore)},
                          removals,
                          "The address book %1 lost %2 of the %3 cards its events came from: their %n event was not "
                          "removed (--allow-empty removes it)."};
    error += program + QStringLiteral(": ") + TranslatedMessage(kept) + u'\n';
    return true;
}

// The data folder's paths, together with the path of the file of followed books inside that
// folder.
struct Place {
    Locations where;
    std::string booksPath;
};

std::optional<Place> placeOf(SystemInfo& system, CommandLine& out, const QString& program)
{
    // Without a documents folder the data folder cannot be found, so every command stops here with
    // status 1.
    if (!system.documentsFolder()) {
        out.error = program + QStringLiteral(": the documents folder is not known, so the data folder cannot be found.\n");
        out.exitStatus = 1;
        return std::nullopt;
    }
    Place place;
    place.where.DataFolder = DataFolderPath(system);
    SetDataPaths(place.where);
    // The two parts are joined by plain concatenation, so any separator has to be at the end of
    // DataFolder already.
    place.booksPath = place.where.DataFolder + kAddressBooksFileName;
    return place;
}

CommandLine addBook(const CommandLine& line, FileOps& files, const Place& place, const QString& program,
                    const std::string& executablePath, const std::function<std::optional<QString>()>& readPassword)
{
    CommandLine out;
    // The status starts at 1 and becomes 0 only after the file of books is written, so every early
    // return is a failure; usage mistakes raise it to 2.
    out.exitStatus = 1;
    FollowedBooks followed;
    // The current list is loaded first, so saving it later keeps the books already followed
    // alongside the new one.
    if (const int rc = LoadAddressBooks(files, place.booksPath, followed)) {
        out.error = booksFileError(program, place.booksPath, "read", rc);
        return out;
    }
    std::string location = line.bookLocation.toStdString();
    // A location with a scheme that is not handled is refused as a usage error, before anything is
    // loaded or asked for.
    if (const std::string scheme = OtherScheme(location); !scheme.empty()) {
        out.error = program + QStringLiteral(": ") + OtherSchemeRefused(line.bookLocation, scheme) + u'\n';
        out.exitStatus = 2;
        return out;
    }
    const BookKind kind = KindOfLocation(location);
    if (kind == BookKind::CardDav) {
        const QUrl url(line.bookLocation, QUrl::StrictMode);
        // A URL that does not parse strictly, has no host, or carries user info such as
        // user:pw@host is refused, because the user comes only from --user.
        if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
            out.error = program + QStringLiteral(": %1 is not the address of a CardDAV address book (give the user "
                                                 "with --user, the password on standard input).\n")
                                      .arg(line.bookLocation);
            out.exitStatus = 2;
            return out;
        }
        // Scripts rely on the book being added; they are told on standard error.
        if (TravelsUnencrypted(location))
            out.error += program + QStringLiteral(": ")
                         + QCoreApplication::translate("kestrin::BookCommands",
                                                       "warning: %1 is a plain http address: the password and the "
                                                       "contacts travel unencrypted.")
                               .arg(line.bookLocation)
                         + u'\n';
    } else {
        // --user only goes with CardDAV, so giving it with a folder is a usage error with status
        // 2.
        if (!line.bookUser.isEmpty()) {
            out.error = program + QStringLiteral(": --user goes with the URL of a CardDAV address book.\n");
            out.exitStatus = 2;
            return out;
        }
        // QDir resolves a relative folder against the current folder, so the saved location still
        // works when the program later runs from somewhere else.
        location = QDir(line.bookLocation).absolutePath().toStdString();
        // A missing folder keeps status 1 rather than 2.
        if (!files.is(location, FileType::Folder)) {
            out.error = program + QStringLiteral(": the folder %1 does not exist.\n").arg(QString::fromStdString(location));
            return out;
        }
    }
    BookNetwork* network = nullptr;
    // The network module is loaded only when there is a password to store, that is, for a CardDAV
    // book with a user. A CardDAV book without a user is added without the module.
    if (kind == BookKind::CardDav && !line.bookUser.isEmpty()) {
        QString unloaded;
        network = LoadBookNetwork(executablePath, unloaded);
        if (!network) {
            out.error += program + QStringLiteral(": ")
                        + QCoreApplication::translate("kestrin::AddressBooksForm", "%1 is not added: %2.")
                              .arg(line.bookLocation, unloaded)
                        + u'\n';
            return out;
        }
    }
    // The book is added in memory before the password is read. It is saved even when the password
    // is not stored; that failure only adds a line to standard error.
    const AddressBook& book = followed.add(kind, location, line.bookUser.toStdString());
    if (network) {
        const std::optional<QString> password = readPassword();
        // End of input or an empty line stores no password.
        if (password && !password->isEmpty()) {
            const SecretAnswer secret =
                network->storePassword(SecretKey(line.bookUser, QString::fromStdString(location)), *password);
            if (!secret.stored)
                out.error += program + QStringLiteral(": the password is not kept: %1.\n").arg(secret.reason);
        }
    }
    // The data folder may not exist yet, so it is created first, and the list is saved only when
    // that succeeds.
    int rc = files.createFolders(place.where.DataFolder);
    if (rc == 0)
        rc = SaveAddressBooks(files, place.booksPath, followed);
    if (rc != 0) {
        out.error += booksFileError(program, place.booksPath, "written", rc);
        return out;
    }
    // The single output line is the new book's id and its location as stored, for example
    // "3<tab>/data/contacts".
    out.output = QString::number(book.id) + u'\t' + QString::fromStdString(location) + u'\n';
    out.exitStatus = 0;
    return out;
}

CommandLine listBooks(FileOps& files, const Place& place, const QString& program)
{
    CommandLine out;
    FollowedBooks followed;
    // An unreadable list of books gives status 1 and no output lines.
    if (const int rc = LoadAddressBooks(files, place.booksPath, followed)) {
        out.error = booksFileError(program, place.booksPath, "read", rc);
        out.exitStatus = 1;
        return out;
    }
    for (const AddressBook& b : followed.books) {
        // Each line has five fields: id, "carddav" or "folder", location, user, and "start-up"
        // when the book updates at start, left empty otherwise.
        out.output += QString::number(b.id) + u'\t' + QString::fromLatin1(b.kind == BookKind::CardDav ? "carddav" : "folder") + u'\t'
                      + field(b.location) + u'\t' + field(b.user) + u'\t'
                      + QString::fromLatin1(b.updateAtStart ? "start-up" : "") + u'\n';
    }
    out.exitStatus = 0;
    return out;
}

// What the command line says an update did to an entry: the contact's own
// name, and in the reason how it is stored where that differs.
QString entryLine(const UpdateEntry& entry)
{
    // A name the data file cannot hold waits for the user's choice in the editor, and so does a conflict.
    const bool waits = entry.ask || entry.action == UpdateAction::Conflict;
    // An entry held for the editor is reported as skipped, except a conflict, which keeps its own
    // action word.
    const UpdateAction action = waits && entry.action != UpdateAction::Conflict ? UpdateAction::Skip : entry.action;
    // Falls back to the stored name when the entry records no own name.
    const std::string& own = entry.ownName.empty() ? entry.name : entry.ownName;
    const std::string storedAs = '"' + entry.name + '"';
    // An entry that asks has its reason replaced by the editor note below; a conflict keeps its
    // reason and has the note appended after "; ".
    std::string reason = entry.ask && entry.action != UpdateAction::Conflict ? std::string() : entry.reasonText();
    if (waits) {
        reason += (reason.empty() ? "" : "; ") + std::string("left for the editor's Update Now");
        if (entry.ask)
            reason += ": the name would be stored as " + storedAs;
    } else if (own != entry.name && (action == UpdateAction::Add || action == UpdateAction::Change)) {
        // Added only for additions and changes whose stored name differs from the contact's own
        // name, so the user can see what the data file will hold.
        reason += "; stored as " + storedAs;
    }
    // The fields are the action word, name, date and reason; field() keeps each one on its line.
    return QString::fromLatin1(UpdateActionWord(action)) + u'\t' + field(own) + u'\t' + dateField(entry) + u'\t'
           + field(reason) + u'\n';
}

CommandLine updateBooks(const CommandLine& line, FileOps& realFiles, const Place& place, const QString& program,
                        const std::string& executablePath)
{
    CommandLine out;
    // A dry run does what the update does, in memory: each book's plan sees
    // what the books before it changed, as in the real run.
    ReadOnlyFiles readOnly(realFiles);
    // Everything below goes through files, so the dry run and the real run take the same path and
    // differ only in whether writes succeed.
    FileOps& files = line.dryRun ? readOnly : realFiles;
    out.exitStatus = 1;
    // An update that writes holds the data folder as an editor does; while
    // an editor holds it, that editor updates.
    SingleEditor single(QString::fromStdString(place.where.DataFolder));
    // A dry run takes no lock. When another editor holds the folder and accepts the update
    // request, the command counts as done with status 0. Any other refusal is reported and keeps
    // status 1.
    if (!line.dryRun && !single.lock()) {
        if (single.heldByAnother() && single.bringRunningToFront(3000, SingleEditor::Request::Update)) {
            out.error = program + QStringLiteral(": the editor open on this data folder updates the address books "
                                                 "and shows what changes.\n");
            out.exitStatus = 0;
        } else {
            out.error = program + QStringLiteral(": ") + single.refusalText() + u'\n';
        }
        return out;
    }
    FollowedBooks followed;
    if (const int rc = LoadAddressBooks(files, place.booksPath, followed)) {
        out.error = booksFileError(program, place.booksPath, "read", rc);
        return out;
    }
    ErrorLines messages;
    const DateSettings dates;
    EventStore store(messages, place.where, dates, RecordFile(files));
    // A data file that cannot be read stops the command before any book is read.
    if (const int failure = store.LoadForReading(); failure != 0) {
        out.error = program + QStringLiteral(": the data file %1 could not be read: %2.\n")
                                  .arg(QString::fromStdString(place.where.DataFileName),
                                       QString::fromStdString(RecordFile::failureText(failure)));
        return out;
    }
    // What a stopped update left pending goes with what the data file holds.
    const bool settled = SettlePending(followed, store);
    // The sort order comes from the settings file, so applying an update orders the lists as the
    // editor would; the lists are NoList sinks.
    SortState sort;
    GetSortFromIni(sort, place.where.SettingsIniName, files);
    NoList names, days;
    const SortedLists lists{names, days, sort.SortKind, sort.SortAscending, {}};

    bool failed = false;
    bool booksWritten = false;
    // The loop runs over a copy, because ApplyUpdate and StoreUpdate take followed by non-const
    // reference and may change its books while the loop is running.
    for (const AddressBook& book : std::vector<AddressBook>(followed.books)) {
        // A dry run leaves what the last update read as it was.
        QString note;
        const BookContents contents = ReadAddressBook(
            files, BookReading{executablePath, place.where.DataFolder, !line.dryRun, BookNetwork::kTimeoutMs, &note},
            nullptr, book, nullptr);
        // Only a dry run reports the reader's note.
        if (line.dryRun && !note.isEmpty())
            out.error += program + QStringLiteral(": ") + QString::fromStdString(book.location) + QStringLiteral(": ")
                         + note + u'\n';
        // A book that cannot be read marks the run as failed, but the loop still goes on to the
        // next book.
        if (contents.problem) {
            out.error += program + QStringLiteral(": the address book %1 could not be read: %2. Nothing of it was "
                                                  "changed.\n")
                                       .arg(QString::fromStdString(book.location), QString::fromStdString(*contents.problem));
            failed = true;
            continue;
        }
        UpdatePlan plan = PlanUpdate(store, followed, book.id, contents.read, contents.unread);
        // Events that were kept count as a failure, so the exit status is 1, but the plan, now
        // without those removals, is still applied.
        if (keepWhenEmptied(line, book, contents.cards, plan, program, out.error))
            failed = true;
        StoredUpdate stored;
        // Cleared for each book, so the report for a book carries only the store messages that
        // book caused.
        messages.lines.clear();
        if (line.dryRun) {
            // Its failed save is the dry run's own: it said nothing of the data file.
            ApplyUpdate(store, followed, plan, lists, Answers::NotAsked);
            messages.lines.clear();
        } else if (plan.changesSomething()) {
            stored = StoreUpdate(store, followed, plan, lists, place.booksPath, Answers::NotAsked);
            // Records whether any book's store reached the file of books; this decides whether the
            // settling save after the loop runs.
            booksWritten = booksWritten || stored.step != UpdateStep::BooksNotWritten;
        }
        // What was not saved is not said to be done.
        const bool saved = stored.step == UpdateStep::Stored || stored.step == UpdateStep::BooksNotSettled;
        for (const UpdateEntry& entry : plan.entries) {
            // Only additions, changes and removals that are not held for the editor store
            // anything. Skips, conflicts and held entries are always listed.
            const bool stores = !entry.ask && (entry.action == UpdateAction::Add || entry.action == UpdateAction::Change
                                               || entry.action == UpdateAction::Remove);
            if (!saved && stores)
                continue;
            out.output += entryLine(entry);
        }
        // The plan lists only some of its skipped entries. The rest are summed in one line whose
        // name, date and reason fields are empty, for example "and 12 more entries".
        if (plan.moreSkipped > 0)
            out.output += QStringLiteral("skipped\t\t\tand %1 more entries\n").arg(plan.moreSkipped);
        const QString booksPath = QString::fromStdString(place.booksPath);
        // Stored and BooksNotSettled go on to the next book. BooksNotWritten and DataNotWritten
        // end the whole command after this book's report, keeping status 1, so the books after it
        // are not read.
        switch (stored.step) {
        case UpdateStep::Stored:
            out.error += messages.lines;
            continue;
        case UpdateStep::BooksNotSettled:
            out.error += messages.lines + program + QStringLiteral(": ")
                         + QCoreApplication::translate("kestrin::BookCommands",
                                                       "The events were stored, but the list of address books %1 "
                                                       "could not be written: %2. The next update brings it up to "
                                                       "date.")
                               .arg(booksPath, BooksFileReason(stored.code))
                         + u'\n';
            failed = true;
            continue;
        case UpdateStep::BooksNotWritten:
            out.error += program + QStringLiteral(": ")
                         + QCoreApplication::translate("kestrin::BookCommands",
                                                       "The list of address books %1 could not be written: %2. "
                                                       "Nothing was changed.")
                               .arg(booksPath, BooksFileReason(stored.code))
                         + u'\n';
            break;
        case UpdateStep::DataNotWritten:
            // The store's own messages are the window's: the command line says what it means here.
            out.error += program + QStringLiteral(": ") + DataFileNotWritten(stored.code) + u'\n';
            break;
        }
        return out;
    }
    // Nothing else wrote the file of books: it keeps what was settled.
    if (settled && !booksWritten && !line.dryRun)
        (void)SaveAddressBooks(files, place.booksPath, followed);
    // Any book that failed makes the status 1, even though the other books were updated.
    out.exitStatus = failed ? 1 : 0;
    return out;
}

} // namespace

std::optional<QString> ReadPasswordLine()
{
    std::string text;
    if (!std::getline(std::cin, text))
        return std::nullopt;
    // A trailing \r is dropped, so a line ending in CR LF gives the same password as one ending in
    // LF.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return QString::fromStdString(text);
}

CommandLine RunBookCommand(const CommandLine& line, SystemInfo& system, FileOps& files, const QString& program,
                           const std::function<std::optional<QString>()>& readPassword)
{
    CommandLine out;
    const std::optional<Place> place = placeOf(system, out, program);
    if (!place)
        return out;
    // The command chosen on the command line picks the handler; each handler builds its own
    // CommandLine result.
    switch (line.book) {
    case BookCommand::Add:
        return addBook(line, files, *place, program, system.executablePath(), readPassword);
    case BookCommand::List:
        return listBooks(files, *place, program);
    case BookCommand::Update:
        return updateBooks(line, files, *place, program, system.executablePath());
    case BookCommand::None:
        break;
    }
    // BookCommand::None, like any value the switch does not handle, gives status 2 with no output.
    out.exitStatus = 2;
    return out;
}

} // namespace kestrin
