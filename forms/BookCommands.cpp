#include "forms/BookCommands.h"

#include "exchange/AddressBooks.h"
#include "exchange/BookUpdate.h"
#include "exchange/carddav/BookSecrets.h"
#include "exchange/carddav/CardDavClient.h"
#include "forms/AddressBooks.h"
#include "forms/SingleEditor.h"
#include "store/DateTexts.h"
#include "store/EventStore.h"
#include "store/Ordering.h"

#include <QDir>

#include <iostream>
#include <string>

namespace kestrin {

namespace {

// The lists a re-sort refills: nobody reads them here.
class NoList : public TextList {
public:
    void clear() override { n = 0; }
    void add(const std::string&) override { ++n; }
    int count() const override { return n; }
    void setCurrentIndex(int index) override { current = index; }
    int currentIndex() const override { return current; }

private:
    int n = 0;
    int current = -1;
};

QString field(const std::string& text)
{
    // A tab or a line break inside a field would break the line into others.
    QString out = QString::fromStdString(text);
    out.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return out;
}

QString dateField(const UpdateEntry& entry)
{
    if (!entry.dated)
        return {};
    if (!entry.hasYear)
        return QStringLiteral("--") + QString::fromStdString(IsoDate({2000, entry.date.month, entry.date.day})).mid(5);
    return QString::fromStdString(IsoDate(entry.date));
}

// The line that says the file of books could not be read or written.
QString booksFileError(const QString& program, const std::string& path, const char* verb, int rc)
{
    return program + QStringLiteral(": the list of address books %1 could not be %2: %3.\n")
                         .arg(QString::fromStdString(path), QString::fromLatin1(verb),
                              QString::fromStdString(AddressBooksErrorText(rc)));
}

struct Place {
    Locations where;
    std::string booksPath;
};

std::optional<Place> placeOf(SystemInfo& system, CommandLine& out, const QString& program)
{
    if (!system.documentsFolder()) {
        out.error = program + QStringLiteral(": the documents folder is not known, so the data folder cannot be found.\n");
        out.exitStatus = 1;
        return std::nullopt;
    }
    Place place;
    place.where.DataFolder = DataFolderPath(system);
    SetDataPaths(place.where);
    place.booksPath = place.where.DataFolder + kAddressBooksFileName;
    return place;
}

CommandLine addBook(const CommandLine& line, FileOps& files, const Place& place, const QString& program,
                    const std::function<std::optional<QString>()>& readPassword)
{
    CommandLine out;
    out.exitStatus = 1;
    FollowedBooks followed;
    if (const int rc = LoadAddressBooks(files, place.booksPath, followed)) {
        out.error = booksFileError(program, place.booksPath, "read", rc);
        return out;
    }
    const BookKind kind = KindOfLocation(line.bookLocation.toStdString());
    std::string location = line.bookLocation.toStdString();
    if (kind == BookKind::CardDav) {
        const QUrl url(line.bookLocation, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
            out.error = program + QStringLiteral(": %1 is not the address of a CardDAV address book (give the user "
                                                 "with --user, the password on standard input).\n")
                                      .arg(line.bookLocation);
            out.exitStatus = 2;
            return out;
        }
    } else {
        if (!line.bookUser.isEmpty()) {
            out.error = program + QStringLiteral(": --user goes with the URL of a CardDAV address book.\n");
            out.exitStatus = 2;
            return out;
        }
        location = QDir(line.bookLocation).absolutePath().toStdString();
        if (!files.is(location, FileType::Folder)) {
            out.error = program + QStringLiteral(": the folder %1 does not exist.\n").arg(QString::fromStdString(location));
            return out;
        }
    }
    const AddressBook& book = followed.add(kind, location, line.bookUser.toStdString());
    if (kind == BookKind::CardDav && !line.bookUser.isEmpty()) {
        const std::optional<QString> password = readPassword();
        if (password && !password->isEmpty()) {
            const SecretAnswer secret =
                StoreBookPassword(SecretKey(line.bookUser, QString::fromStdString(location)), *password);
            if (!secret.stored)
                out.error += program + QStringLiteral(": the password is not kept: %1.\n").arg(secret.reason);
        }
    }
    int rc = files.createFolders(place.where.DataFolder);
    if (rc == 0)
        rc = SaveAddressBooks(files, place.booksPath, followed);
    if (rc != 0) {
        out.error += booksFileError(program, place.booksPath, "written", rc);
        return out;
    }
    out.output = QString::number(book.id) + u'\t' + QString::fromStdString(location) + u'\n';
    out.exitStatus = 0;
    return out;
}

CommandLine listBooks(FileOps& files, const Place& place, const QString& program)
{
    CommandLine out;
    FollowedBooks followed;
    if (const int rc = LoadAddressBooks(files, place.booksPath, followed)) {
        out.error = booksFileError(program, place.booksPath, "read", rc);
        out.exitStatus = 1;
        return out;
    }
    for (const AddressBook& b : followed.books) {
        out.output += QString::number(b.id) + u'\t' + QString::fromLatin1(b.kind == BookKind::CardDav ? "carddav" : "folder") + u'\t'
                      + field(b.location) + u'\t' + field(b.user) + u'\t'
                      + QString::fromLatin1(b.updateAtStart ? "start-up" : "") + u'\n';
    }
    out.exitStatus = 0;
    return out;
}

CommandLine updateBooks(const CommandLine& line, FileOps& files, const Place& place,
                        const QString& program)
{
    CommandLine out;
    out.exitStatus = 1;
    // An update that writes holds the data folder as an editor does; while
    // an editor holds it, that editor updates.
    SingleEditor single(QString::fromStdString(place.where.DataFolder));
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
    if (const int failure = store.LoadForReading(); failure != 0) {
        out.error = program + QStringLiteral(": the data file %1 could not be read: %2.\n")
                                  .arg(QString::fromStdString(place.where.DataFileName),
                                       QString::fromStdString(RecordFile::failureText(failure)));
        return out;
    }
    SortState sort;
    GetSortFromIni(sort, place.where.SettingsIniName, files);
    NoList names, days;
    const SortedLists lists{names, days, sort.SortKind, sort.SortAscending, {}};

    bool failed = false;
    bool changedBooks = false;
    for (const AddressBook& book : std::vector<AddressBook>(followed.books)) {
        const BookContents contents = ReadAddressBook(files, nullptr, book, nullptr, CardDavClient::kTimeoutMs);
        if (contents.problem) {
            out.error += program + QStringLiteral(": the address book %1 could not be read: %2. Nothing of it was "
                                                  "changed.\n")
                                       .arg(QString::fromStdString(book.location), QString::fromStdString(*contents.problem));
            failed = true;
            continue;
        }
        UpdatePlan plan = PlanUpdate(store, followed, book.id, contents.read);
        for (const UpdateEntry& entry : plan.entries) {
            // A name the data file cannot hold waits for the user's choice in the editor.
            const bool waits = entry.ask && entry.action != UpdateAction::Conflict;
            const std::string reason =
                waits ? "left for the editor's Update Now: the name would be stored as \"" + entry.name + '"'
                      : entry.reason;
            out.output += QString::fromLatin1(UpdateActionWord(waits ? UpdateAction::Skip : entry.action)) + u'\t'
                          + field(entry.name) + u'\t' + dateField(entry) + u'\t' + field(reason) + u'\n';
        }
        if (plan.moreSkipped > 0)
            out.output += QStringLiteral("skipped\t\t\tand %1 more entries\n").arg(plan.moreSkipped);
        if (!line.dryRun && plan.changesSomething()) {
            ApplyUpdate(store, followed, plan, lists, Answers::NotAsked);
            changedBooks = true;
            if (store.HasUnsavedChange())
                break;
        }
    }
    out.error += messages.lines;
    if (changedBooks) {
        if (store.HasUnsavedChange()) {
            out.error += program + QStringLiteral(": the data file was not written; nothing was changed.\n");
            return out;
        }
        if (const int rc = SaveAddressBooks(files, place.booksPath, followed)) {
            out.error += booksFileError(program, place.booksPath, "written", rc);
            return out;
        }
    }
    out.exitStatus = failed ? 1 : 0;
    return out;
}

} // namespace

std::optional<QString> ReadPasswordLine()
{
    std::string text;
    if (!std::getline(std::cin, text))
        return std::nullopt;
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
    switch (line.book) {
    case BookCommand::Add:
        return addBook(line, files, *place, program, readPassword);
    case BookCommand::List:
        return listBooks(files, *place, program);
    case BookCommand::Update:
        return updateBooks(line, files, *place, program);
    case BookCommand::None:
        break;
    }
    out.exitStatus = 2;
    return out;
}

} // namespace kestrin
