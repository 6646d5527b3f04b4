/*
 * Follows address books, CardDAV or folders of vCards, and turns their cards into stored events.
 * ReadAddressBook reads one book: a folder directly, a CardDAV book through the loaded network
 * module, with a password from the secret service or asked, starting from the sync state kept in
 * the data folder and writing the new state back. updateFrom settles pending changes, plans the
 * update, asks about a shrinking book, previews the plan and stores it. UpdateAddressBooksCommand
 * runs this under the single update turn, and StartUpdatesAtStart runs it in the background.
 * AddressBooksForm edits the list through change(), which reloads the file before each edit.
 */
#include "forms/AddressBooks.h"

#include "components/Look.h"
#include "components/WindowFrame.h"
#include "exchange/BookSync.h"
#include "forms/AppContext.h"
#include "forms/BookNetworkModule.h"
#include "forms/Exchange.h"
#include "forms/Guard.h"
#include "platform/qt/TranslatedMessage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace kestrin {

namespace {

std::string notChanged(const AddressBook& book, const std::string& problem)
{
    return AddressBooksForm::tr("The address book %1 could not be read: %2.\nNothing was changed.")
        .arg(BookTitle(book), QString::fromStdString(problem))
        .toStdString();
}

// A non-zero code from LoadAddressBooks is a failure; the message is shown here, so callers only
// return.
bool loadBooks(AppContext& context, FollowedBooks& followed)
{
    const std::string path = AddressBooksPath(context);
    if (const int rc = LoadAddressBooks(context.files, path, followed)) {
        context.messages.showMessage(
            AddressBooksForm::tr("The list of address books %1 could not be read: %2.\nNothing was changed.")
                .arg(QString::fromStdString(path), BooksFileReason(rc))
                .toStdString());
        return false;
    }
    return true;
}

void booksNotSaved(AppContext& context, int rc)
{
    context.messages.showMessage(AddressBooksForm::tr("The list of address books %1 could not be saved: %2.")
                                     .arg(QString::fromStdString(AddressBooksPath(context)), BooksFileReason(rc))
                                     .toStdString());
}

bool saveBooks(AppContext& context, const FollowedBooks& followed)
{
    if (const int rc = SaveAddressBooks(context.files, AddressBooksPath(context), followed)) {
        booksNotSaved(context, rc);
        return false;
    }
    return true;
}

// Settles what a stopped update left pending by the events, which must then
// be what the data file holds: a change whose save failed is saved first.
// False, having said why, when the data file cannot be written.
bool settleByDataFile(AppContext& context, FollowedBooks& followed)
{
    EventStore& store = context.store;
    // A change whose save failed is saved once more; the second check decides, since that save can
    // fail again.
    if (store.HasUnsavedChange())
        store.SaveFile();  // says why when it fails again
    if (store.HasUnsavedChange())
        return false;
    // A non-zero load failure also stops the settling, with the data-file message.
    if (const int failure = store.LoadFailure()) {
        context.messages.showMessage(DataFileNotWritten(failure).toStdString());
        return false;
    }
    // Settled for good; should the file not be written, the next load settles it alike.
    if (SettlePending(followed, store))
        (void)SaveAddressBooks(context.files, AddressBooksPath(context), followed);
    return true;
}

// A book that gives far less than before is asked about before its events
// go (No by default); No leaves them, and what is remembered of them, as
// they are, so the cards find them again when they come back.
void askBeforeEmptying(AppContext& context, const AddressBook& book, std::size_t cards, UpdatePlan& plan)
{
    const BookShrink shrink = ShrinkOf(plan, cards);
    if (shrink == BookShrink::None)
        return;
    const int removals = plan.count(UpdateAction::Remove);
    const std::string title = BookTitle(book).toStdString();
    const MessageText question =
        shrink == BookShrink::Emptied
            ? MessageText{QT_TRANSLATE_N_NOOP("Messages", "The address book %1 has no cards now. Remove its %n events?"),
                          {title}, removals, "The address book %1 has no cards now. Remove its %n event?"}
            : MessageText{QT_TRANSLATE_N_NOOP("Messages", "The address book %1 lost %2 of the %3 cards its events came "
                                                          "from. Remove their %n events?"),
                          {title, std::to_string(plan.contactsGone), std::to_string(plan.contactsBefore)}, removals,
                          "The address book %1 lost %2 of the %3 cards its events came from. Remove their %n event?"};
    // Yes returns with the removals still in the plan. No, or a plan with no removals at all, goes
    // on to KeepGone without any question.
    if (removals > 0
        && context.messages.messageDialog(TranslatedMessage(question).toStdString(), MsgIcon::Question,
                                          MsgButtons::YesNoDefaultNo)
               == MsgAnswer::Yes)
        return;
    KeepGone(plan, shrink);
}

// Plans, previews and applies the update of one book from what was read.
int updateFrom(AppContext& context, QWidget* parent, const SortedLists& lists, FollowedBooks& followed,
               const AddressBook& book, const BookContents& contents, const UpdatePreviewRunner& preview)
{
    // A read problem stops before anything is settled or planned, so neither the store nor the
    // list of books is touched.
    if (contents.problem) {
        context.messages.showMessage(notChanged(book, *contents.problem));
        return 0;
    }
    // The plan is made against the store and followed, so what a stopped update left pending must
    // be settled first.
    if (!settleByDataFile(context, followed))
        return 0;
    UpdatePlan plan = PlanUpdate(context.store, followed, book.id, contents.read, contents.unread);
    // Runs before changesSomething because it may change the plan: after a No there may be nothing
    // left to do.
    askBeforeEmptying(context, book, contents.cards, plan);
    if (!plan.changesSomething())
        return 0;
    // A plan whose changes are not adds, changes, removals or conflicts is stored without a
    // preview. The preview gets the plan by reference, so its ticks change the entries before
    // StoreUpdate, and a cancel there stores nothing.
    if (plan.count(UpdateAction::Add) + plan.count(UpdateAction::Change) + plan.count(UpdateAction::Remove)
            + plan.count(UpdateAction::Conflict) > 0
        && !preview(parent, BookTitle(book), plan, context.dates))
        return 0;
    const StoredUpdate stored = StoreUpdate(context.store, followed, plan, lists, AddressBooksPath(context));
    switch (stored.step) {
    case UpdateStep::BooksNotWritten:
        // The file of books could not be written, so this message says that nothing was changed.
        context.messages.showMessage(
            AddressBooksForm::tr("The list of address books %1 could not be saved: %2.\nNothing was changed.")
                .arg(QString::fromStdString(AddressBooksPath(context)), BooksFileReason(stored.code))
                .toStdString());
        break;
    case UpdateStep::DataNotWritten:
        // A failed save has said so, and the change waits in the list for the next one.
        if (!context.store.HasUnsavedChange())
            context.messages.showMessage(DataFileNotWritten(stored.code).toStdString());
        break;
    case UpdateStep::BooksNotSettled:
        // The events are stored; the next load settles the file of books.
        booksNotSaved(context, stored.code);
        break;
    case UpdateStep::Stored:
        break;
    }
    // The count comes from StoreUpdate in every step, not only when it is Stored.
    return stored.changed;
}

// The entry's reasons in the user's language, clause after clause.
QString reasonsText(const UpdateEntry& entry)
{
    QStringList clauses;
    for (const MessageText& reason : entry.reasons)
        clauses << TranslatedMessage(reason);
    return clauses.join(UpdatePreviewForm::tr("; "));
}

QString actionText(const UpdateEntry& entry)
{
    // Skip, and any value not listed, falls through to "skipped".
    switch (entry.action) {
    case UpdateAction::Add:
        return UpdatePreviewForm::tr("added");
    case UpdateAction::Change:
        return UpdatePreviewForm::tr("changed");
    case UpdateAction::Remove:
        return UpdatePreviewForm::tr("removed");
    case UpdateAction::Conflict:
        return UpdatePreviewForm::tr("conflict");
    case UpdateAction::Skip:
        break;
    }
    return UpdatePreviewForm::tr("skipped");
}

} // namespace

QString BooksFileReason(int code)
{
    // The limit is shown in whole megabytes: integer division rounds a limit that is not a whole
    // number of MB down.
    if (code == kFileTooLarge)
        return AddressBooksForm::tr("it is larger than %1 MB, the most this program reads or writes")
            .arg(kMaxAddressBooksBytes / (1024 * 1024));
    return QString::fromStdString(AddressBooksErrorText(code));
}

QString DataFileNotWritten(int code)
{
    return AddressBooksForm::tr("The data file could not be written: %1. Nothing was changed.")
        .arg(QString::fromStdString(RecordFile::failureText(code)));
}

QString OtherSchemeRefused(const QString& location, const std::string& scheme)
{
    return AddressBooksForm::tr("%1 is an address of the %2 scheme: only http:// and https:// addresses of CardDAV "
                                "address books, and folders, can be followed.")
        .arg(location, QString::fromStdString(scheme));
}

std::string AddressBooksPath(const AppContext& context)
{
    // The folder and the file name are joined without a separator.
    return context.where.DataFolder + kAddressBooksFileName;
}

QString BookTitle(const AddressBook& book)
{
    const QString location = QString::fromStdString(book.location);
    // The user name is shown only for a CardDAV book that has one; folders show just their path.
    if (book.kind == BookKind::CardDav && !book.user.empty())
        return AddressBooksForm::tr("%1 at %2").arg(QString::fromStdString(book.user), location);
    return location;
}

std::optional<QString> AskBookPassword(QWidget* parent, const AddressBook& book, const QString& why)
{
    bool ok = false;
    const QString password = QInputDialog::getText(
        parent, AddressBooksForm::tr("Address Book Password"),
        AddressBooksForm::tr("The password of %1 (%2):").arg(BookTitle(book), why), QLineEdit::Password, QString(), &ok);
    // Cancel gives nothing; OK with an empty field gives an empty password, which is still a
    // password.
    if (!ok)
        return std::nullopt;
    return password;
}

namespace {

// The password of a CardDAV book: from the secret service, else asked (when
// there is an asker). Nothing, with the reason in problem, when none is given.
std::optional<QString> bookPassword(BookNetwork& network, QWidget* parent, const AddressBook& book,
                                    const BookPasswordAsker& ask, std::string& problem)
{
    // A book without a user needs no password: an empty one is returned, not nothing, so the read
    // goes on.
    if (book.user.empty())
        return QString();
    const SecretAnswer secret =
        network.readPassword(SecretKey(QString::fromStdString(book.user), QString::fromStdString(book.location)));
    if (secret.password)
        return secret.password;
    // Without an asker, the secret service's reason becomes the problem.
    std::optional<QString> typed = ask ? ask(parent, book, secret.reason) : std::nullopt;
    if (!typed)
        problem = AddressBooksForm::tr("no password was given: %1").arg(secret.reason).toStdString();
    return typed;
}

// What the last read by sync-collection left of book, if anything.
std::optional<BookSync> lastSync(FileOps& files, const BookReading& how, const AddressBook& book)
{
    SyncCache cache;
    if (how.dataFolder.empty() || LoadBookSync(files, how.dataFolder + kBookSyncFileName, cache) != 0)
        return std::nullopt;  // a cache that does not read is read anew, card by card
    const BookSync* state = cache.find(book);
    return state ? std::optional<BookSync>(*state) : std::nullopt;
}

// Keeps the book's new state (none: the server offers no sync-collection)
// beside the states of the other books still followed. A state that cannot
// be written leaves the last one, which still matches its token.
void keepSync(FileOps& files, const BookReading& how, const AddressBook& book, std::optional<BookSync> state)
{
    if (how.dataFolder.empty() || !how.keepSync)
        return;
    const std::string path = how.dataFolder + kBookSyncFileName;
    SyncCache cache;
    FollowedBooks followed;
    // The list of books is read to drop the states of books no longer followed; when it cannot be
    // read, nothing is written.
    if (LoadAddressBooks(files, how.dataFolder + kAddressBooksFileName, followed) != 0)
        return;
    // An unreadable cache is replaced by an empty one, so only this book's state is then written.
    if (LoadBookSync(files, path, cache) != 0)
        cache = {};
    cache.keepOnly(followed);
    // With no new state and none kept for the book, the file is not written at all.
    if (!state && !cache.find(book))
        return;
    KeepBookSync(files, path, std::move(cache), book, std::move(state));
}

BookSyncStart syncStart(const std::optional<BookSync>& before)
{
    BookSyncStart since;
    // With no earlier state, the token and the etags stay empty. Otherwise each kept card's href
    // maps to its etag.
    if (before) {
        since.token = before->token;
        for (const SyncedCard& card : before->cards)
            since.etags[card.href] = card.etag;
    }
    return since;
}

BookContents fromAnswer(FileOps& files, const BookReading& how, const AddressBook& book,
                        const std::optional<BookSync>& before, const CardDavAnswer& answer)
{
    // A read error is returned as the problem before anything else, and the kept sync state stays
    // as it was.
    if (!answer.error.isEmpty()) {
        BookContents failed;
        failed.problem = answer.error.toStdString();
        return failed;
    }
    // Not synced means the server offers no sync-collection and every card was read. Any state
    // kept for the book is dropped and the cards are taken as they came.
    if (!answer.synced) {
        if (how.note)
            *how.note = QCoreApplication::translate("kestrin::AddressBooksForm",
                                                    "read %1 of %1 cards (the server offers no sync-collection)")
                            .arg(answer.cards.size());
        keepSync(files, how, book, std::nullopt);
        return ReadCardResources(answer.cards);
    }
    const SyncChanges changes{answer.complete, answer.token, answer.cards, answer.unchanged, answer.removed};
    // before is null on a first read, or when the cache did not read.
    SyncedBook synced = ApplySync(before ? &*before : nullptr, book, changes);
    // A problem from ApplySync is returned before the note is written or any state is kept.
    if (synced.contents.problem)
        return synced.contents;
    if (how.note)
        *how.note = (answer.complete ? QCoreApplication::translate("kestrin::AddressBooksForm",
                                                                   "read %1 of %2 cards (every card listed)")
                                     : QCoreApplication::translate("kestrin::AddressBooksForm",
                                                                   "read %1 of %2 cards (the changes since the last update)"))
                        .arg(answer.cards.size())
                        .arg(synced.state.cards.size());
    // A card that did not read is read again next time: the last state stays.
    if (synced.contents.unread.none())
        keepSync(files, how, book, std::move(synced.state));
    return synced.contents;
}

} // namespace

BookContents ReadAddressBook(FileOps& files, const BookReading& how, QWidget* parent, const AddressBook& book,
                             const BookPasswordAsker& ask)
{
    // A folder needs neither the network module nor a password.
    if (book.kind == BookKind::Folder)
        return ReadFolderBook(files, book.location);
    BookContents contents;
    QString unloaded;
    BookNetwork* network = LoadBookNetwork(how.executablePath, unloaded);
    if (!network) {
        // unloaded carries the reason the module could not be loaded.
        contents.problem = unloaded.toStdString();
        return contents;
    }
    std::string problem;
    const std::optional<QString> password = bookPassword(*network, parent, book, ask, problem);
    if (!password) {
        contents.problem = problem;
        return contents;
    }
    const std::optional<BookSync> before = lastSync(files, how, book);
    // readNow waits for the whole answer in a local event loop, so this call blocks until the read
    // ends.
    return fromAnswer(files, how, book, before,
                      network->readNow(QUrl(QString::fromStdString(book.location)), QString::fromStdString(book.user),
                                       *password, how.timeoutMs, syncStart(before)));
}

int UpdateAddressBooksCommand(AppContext& context, QWidget* parent, const SortedLists& lists,
                              const std::vector<int>& ids, const UpdatePreviewRunner& preview,
                              const BookPasswordAsker& ask)
{
    // Only one update runs at a time: begin gives an empty hold while another is running, and the
    // hold is kept for the whole loop.
    const BookUpdateTurn::Hold turn = context.bookUpdates.begin(parent);
    if (!turn)
        return 0;  // the update running shows what changes
    FollowedBooks followed;
    if (!loadBooks(context, followed))
        return 0;
    int changed = 0;
    // A copy is looped over, because updateFrom settles and stores into followed while the loop
    // runs.
    const std::vector<AddressBook> books = followed.books;
    for (const AddressBook& book : books) {
        // An empty ids list means every followed book.
        if (!ids.empty() && std::find(ids.begin(), ids.end(), book.id) == ids.end())
            continue;
        const BookContents contents =
            ReadAddressBook(context.files, BookReading{context.system.executablePath(), context.where.DataFolder},
                            parent, book, ask);
        changed += updateFrom(context, parent, lists, followed, book, contents, preview);
        if (context.store.HasUnsavedChange())
            break;  // said once: the others would fail alike
    }
    return changed;
}

bool RunUpdatePreview(QWidget* parent, const QString& book, UpdatePlan& plan, const DateSettings& dates)
{
    UpdatePreviewForm form(book, plan, dates, parent);
    return form.exec() == QDialog::Accepted;
}

// --- the dialog of the books ---

AddressBooksForm::AddressBooksForm(AppContext& context, const SortedLists& lists, QWidget* parent)
    : QDialog(parent), context(context), lists(lists)
{
    setWindowTitle(tr("Address Books"));
    setFont(ArialFont(kPt10, false));

    Books = new QTreeWidget(this);
    Books->setRootIsDecorated(false);
    Books->setAccessibleName(tr("Address books followed"));
    // Column 0 holds the title and the book's id; column 1 holds only the start-up tick.
    Books->setHeaderLabels({tr("Address book"), tr("Update at start-up")});
    Books->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Books->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Books->header()->setStretchLastSection(false);

    LocationEdit = new QLineEdit(this);
    LocationEdit->setPlaceholderText(tr("https://... or a folder"));
    BrowseCMD = new QPushButton(tr("&Folder..."), this);
    UserEdit = new QLineEdit(this);
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    AddCMD = new QPushButton(tr("&Add"), this);
    RemoveCMD = new QPushButton(tr("&Remove"), this);
    UpdateCMD = new QPushButton(tr("Update &Now"), this);
    CloseCMD = new QPushButton(tr("Close"), this);

    auto* where = new QHBoxLayout;
    where->addWidget(LocationEdit, 1);
    where->addWidget(BrowseCMD);
    auto* form = new QFormLayout;
    // The row holds the field and its button: the label names the field.
    auto* whereLabel = new QLabel(tr("&URL or folder:"), this);
    // The buddy lets the label's shortcut focus the location field, which is in a nested layout.
    whereLabel->setBuddy(LocationEdit);
    form->addRow(whereLabel, where);
    form->addRow(tr("U&ser name:"), UserEdit);
    form->addRow(tr("&Password:"), PasswordEdit);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {AddCMD, RemoveCMD, UpdateCMD})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(CloseCMD);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Books, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    const GuardedHandlers on(this, context.messages);
    on(AddCMD, &QPushButton::clicked, &AddressBooksForm::AddCMDClick);
    on(RemoveCMD, &QPushButton::clicked, &AddressBooksForm::RemoveCMDClick);
    on(UpdateCMD, &QPushButton::clicked, &AddressBooksForm::UpdateCMDClick);
    on(BrowseCMD, &QPushButton::clicked, &AddressBooksForm::BrowseCMDClick);
    connect(CloseCMD, &QPushButton::clicked, this, &QDialog::accept);
    // itemChanged also fires for text changes; only column 1 carries the tick. fill blocks
    // signals, so its rebuilding never reaches startupTicked.
    connect(Books, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 1)
            startupTicked(item->data(0, Qt::UserRole).toInt(), item->checkState(1) == Qt::Checked);
    });

    // reload comes first, because fill enables the buttons from readable.
    reload();
    fill();
    resize(600, 360);
    CentreFrameOnScreen(*this);
}

void AddressBooksForm::fill()
{
    // Without the blocker, each setCheckState would call startupTicked and save the file.
    const QSignalBlocker quiet(Books);
    Books->clear();
    for (const AddressBook& book : followed.books) {
        auto* item = new QTreeWidgetItem(QStringList{BookTitle(book), QString()});
        item->setData(0, Qt::UserRole, book.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(1, book.updateAtStart ? Qt::Checked : Qt::Unchecked);
        Books->addTopLevelItem(item);
    }
    if (Books->topLevelItemCount() > 0)
        Books->setCurrentItem(Books->topLevelItem(0));
    // Remove and Update need a readable file that lists at least one book; reload has already set
    // Add and the list from readable alone.
    RemoveCMD->setEnabled(readable && !followed.books.empty());
    UpdateCMD->setEnabled(readable && !followed.books.empty());
}

bool AddressBooksForm::reload()
{
    readable = loadBooks(context, followed);
    // When the file cannot be read, the list and the editing buttons are disabled, so nothing is
    // saved over it.
    for (QWidget* w : std::initializer_list<QWidget*>{AddCMD, RemoveCMD, UpdateCMD, Books})
        w->setEnabled(readable);
    return readable;
}

bool AddressBooksForm::change(const std::function<bool(FollowedBooks&)>& edit)
{
    // The file may have changed since the list was shown: a book added from
    // the command line, or what an update remembered.
    bool saved = false;
    // The edit is made on the list just reloaded, and the file is saved only when the edit reports
    // a change.
    if (reload() && edit(followed))
        saved = saveBooks(context, followed);
    // The list is refilled whatever happened, so it shows what the file now holds.
    fill();
    return saved;
}

void AddressBooksForm::startupTicked(int id, bool on)
{
    change([id, on](FollowedBooks& now) {
        for (AddressBook& book : now.books) {
            if (book.id == id)
                book.updateAtStart = on;
        }
        // False when the book has left the file, so nothing is saved.
        return now.find(id) != nullptr;
    });
}

void AddressBooksForm::BrowseCMDClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Folder of vCards"), QDir::homePath());
    if (!folder.isEmpty())
        LocationEdit->setText(folder);
}

void AddressBooksForm::AddCMDClick()
{
    const QString location = LocationEdit->text().trimmed();
    if (location.isEmpty()) {
        context.messages.showMessage(
            tr("Type the address of a CardDAV address book, or choose a folder of vCards.").toStdString());
        return;
    }
    std::string stored = location.toStdString();
    // A non-empty scheme is one other than http and https, and is refused with its name.
    if (const std::string scheme = OtherScheme(stored); !scheme.empty()) {
        context.messages.showMessage(OtherSchemeRefused(location, scheme).toStdString());
        return;
    }
    const BookKind kind = KindOfLocation(stored);
    if (kind == BookKind::CardDav) {
        const QUrl url(location, QUrl::StrictMode);
        // An address must parse strictly and have a host. Credentials written into it are refused,
        // so they never end up stored in the location.
        if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
            context.messages.showMessage(tr("%1 is not an address of a CardDAV address book: give the user name "
                                            "and password in their own fields.")
                                             .arg(location)
                                             .toStdString());
            return;
        }
        // For plain http the question defaults to No, and anything but Yes leaves the list as it
        // was.
        if (TravelsUnencrypted(stored)
            && context.messages.messageDialog(
                   tr("%1 is a plain http address: the password and the contacts would travel unencrypted, and "
                      "anyone on the network between here and the server could read them.\n\nAdd it anyway?")
                       .arg(location)
                       .toStdString(),
                   MsgIcon::Warning, MsgButtons::YesNoDefaultNo)
                   != MsgAnswer::Yes)
            return;
    } else {
        // A folder is stored as an absolute path, so it does not depend on the working directory.
        stored = QDir(location).absolutePath().toStdString();
        if (!context.files.is(stored, FileType::Folder)) {
            context.messages.showMessage(
                tr("The folder %1 does not exist.").arg(QString::fromStdString(stored)).toStdString());
            return;
        }
    }
    const QString user = UserEdit->text().trimmed();
    BookNetwork* network = nullptr;
    // The module is loaded only when a password is to be kept. Without a user or a password, a
    // CardDAV book is added without it.
    if (kind == BookKind::CardDav && !user.isEmpty() && !PasswordEdit->text().isEmpty()) {
        QString unloaded;
        network = LoadBookNetwork(context.system.executablePath(), unloaded);
        if (!network) {
            context.messages.showMessage(tr("%1 is not added: %2.").arg(location, unloaded).toStdString());
            return;
        }
    }
    const bool added = change([&](FollowedBooks& now) {
        // Only a CardDAV book keeps a user name.
        const AddressBook& book = now.add(kind, stored, kind == BookKind::CardDav ? user.toStdString() : std::string());
        if (network) {
            const SecretAnswer secret =
                network->storePassword(SecretKey(user, QString::fromStdString(stored)), PasswordEdit->text());
            // A password that is not kept is reported, but the book stays added.
            if (!secret.stored)
                context.messages.showMessage(
                    tr("The password of %1 is not kept: %2.").arg(BookTitle(book), secret.reason).toStdString());
        }
        return true;
    });
    // The password field is cleared in every case; the address and the user only when the book was
    // added.
    PasswordEdit->clear();
    if (added) {
        LocationEdit->clear();
        UserEdit->clear();
    }
}

void AddressBooksForm::RemoveCMDClick()
{
    QTreeWidgetItem* item = Books->currentItem();
    if (!item)
        return;
    const int id = item->data(0, Qt::UserRole).toInt();
    // The shown list may be stale: the file is read again before the book is looked up by its id.
    if (!reload()) {
        fill();
        return;
    }
    const AddressBook* book = followed.find(id);
    if (!book) {
        fill();  // removed elsewhere since it was shown
        return;
    }
    if (context.messages.messageDialog(
            tr("Stop following %1? The events that came from it stay in the list.").arg(BookTitle(*book)).toStdString(),
            MsgIcon::Question, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    // Only a CardDAV book with a user has a password to forget. When the module cannot be loaded,
    // the book stays followed.
    if (book->kind == BookKind::CardDav && !book->user.empty()) {
        // Its password goes with it: while it cannot be forgotten, the book stays.
        QString unloaded;
        BookNetwork* network = LoadBookNetwork(context.system.executablePath(), unloaded);
        if (!network) {
            context.messages.showMessage(tr("%1 is still followed: %2.").arg(BookTitle(*book), unloaded).toStdString());
            return;
        }
        network->forgetPassword(SecretKey(QString::fromStdString(book->user), QString::fromStdString(book->location)));
    }
    // Read again: the question may have stood open a long time.
    change([id](FollowedBooks& now) { return now.remove(id); });
}

void AddressBooksForm::UpdateCMDClick()
{
    QTreeWidgetItem* item = Books->currentItem();
    std::vector<int> ids;
    // With nothing selected, ids stays empty, which updates every followed book.
    if (item)
        ids.push_back(item->data(0, Qt::UserRole).toInt());
    changed += UpdateAddressBooksCommand(context, this, lists, ids, preview, ask);
    // The update remembered what came in: read the list again.
    reload();
    fill();
}

// --- the preview ---

UpdatePreviewForm::UpdatePreviewForm(const QString& book, UpdatePlan& plan, const DateSettings& dates, QWidget* parent)
    : PreviewDialog(parent)
{
    // The skipped count adds plan.moreSkipped to the listed skips; setUp is given the same value.
    const QString summary = tr("%1: %2 added, %3 changed, %4 removed, %5 in conflict, %6 skipped.")
                                .arg(book)
                                .arg(plan.count(UpdateAction::Add))
                                .arg(plan.count(UpdateAction::Change))
                                .arg(plan.count(UpdateAction::Remove))
                                .arg(plan.count(UpdateAction::Conflict))
                                .arg(plan.count(UpdateAction::Skip) + static_cast<int>(plan.moreSkipped));
    QList<QTreeWidgetItem*> rows;
    // Dates in the preview are written with full years, whatever the user's date settings.
    const DateSettings fullYears = WithFullYears(dates);
    const DateTextWriter dateText(fullYears);
    // Rows are grouped by action, conflicts first. Each pass scans every entry, so within one
    // action the plan's order is kept.
    for (UpdateAction action : {UpdateAction::Conflict, UpdateAction::Add, UpdateAction::Change, UpdateAction::Remove,
                                UpdateAction::Skip}) {
        for (UpdateEntry& entry : plan.entries) {
            if (entry.action != action)
                continue;
            QString here;
            // "Here now" is filled only for entries that touch a stored event. A negative record
            // means that event can no longer be found.
            if (entry.action == UpdateAction::Change || entry.action == UpdateAction::Conflict
                || entry.action == UpdateAction::Remove)
                here = entry.record < 0 ? tr("(renamed or deleted)")
                                        : tr("%1, %2").arg(QString::fromStdString(entry.storedName),
                                                          PreviewDateText(entry.storedDate, true, dateText));
            auto* row = new QTreeWidgetItem(QStringList{
                actionText(entry), QString::fromStdString(entry.name),
                entry.dated ? PreviewDateText(entry.date, entry.hasYear, dateText) : QString(),
                PreviewKindText(entry.kind), here, reasonsText(entry)});
            // Tickable rows are bound to entry.take in the plan, which is why the plan is passed
            // by reference and must outlive the form.
            if (action == UpdateAction::Conflict || entry.ask)
                makeTickable(row, entry.take,
                             action == UpdateAction::Conflict
                                 ? tr("Tick to take the address book's version")
                                 : tr("Tick to store the name as \"%1\"").arg(QString::fromStdString(entry.name)));
            rows.append(row);
        }
    }
    setUp({tr("Address Book Update"), summary, tr("Changes from the address book"),
           {tr("What"), tr("Name"), tr("Date"), tr("Kind"), tr("Here now"), tr("Why")}, tr("&Apply"), true},
          rows, plan.moreSkipped);
    ApplyCMD = AcceptCMD;
}

// --- at start-up ---

void StartUpdatesAtStart(AppContext& context, QWidget* window, std::function<SortedLists()> lists,
                         std::function<void()> afterChange)
{
    FollowedBooks followed;
    {
        const std::string path = AddressBooksPath(context);
        // A missing or unreadable file starts nothing and says nothing here.
        if (!context.files.fileExists(path) || LoadAddressBooks(context.files, path, followed) != 0)
            return;  // said when the user opens the list
    }
    // The QPointer becomes null if the window goes before a read ends.
    QPointer<QWidget> shown(window);
    for (const AddressBook& book : followed.books) {
        if (!book.updateAtStart)
            continue;
        // Planned once no other update runs: it may have stored the same changes.
        auto finish = [&context, shown, lists, afterChange, book](const BookContents& contents) {
            context.bookUpdates.runInTurn(shown, [&context, shown, lists, afterChange, book, contents] {
                RunGuarded(context.messages, [&] {
                    FollowedBooks now;
                    // The file is read again in turn, because it may have changed during the read.
                    // A book no longer followed is not updated.
                    if (!loadBooks(context, now) || !now.find(book.id))
                        return;
                    // afterChange runs only when the update stored at least one change.
                    if (updateFrom(context, shown, lists(), now, book, contents, RunUpdatePreview) > 0 && afterChange)
                        afterChange();
                });
            });
        };
        if (book.kind == BookKind::Folder) {
            // A zero-delay timer starts the read once the event loop runs, so the window is shown
            // first. The folder is then read within that one call.
            QTimer::singleShot(0, window, [&context, book, finish] { finish(ReadFolderBook(context.files, book.location)); });
            continue;
        }
        // The network is read in the background; the window stays usable.
        QTimer::singleShot(0, window, [&context, window, book, finish] {
            QString unloaded;
            BookNetwork* network = LoadBookNetwork(context.system.executablePath(), unloaded);
            if (!network) {
                // A module that does not load goes through finish as a problem, so it is reported
                // in turn like any failed read.
                finish(BookContents{{}, unloaded.toStdString(), 0, {}});
                return;
            }
            std::string problem;
            const std::optional<QString> password = bookPassword(*network, window, book, AskBookPassword, problem);
            // A password question that is cancelled ends this book's update without a message.
            if (!password)
                return;
            const BookReading how{context.system.executablePath(), context.where.DataFolder};
            const std::optional<BookSync> before = lastSync(context.files, how, book);
            // window owns the client, so if the window goes first the callback is never called.
            network->read(window, QUrl(QString::fromStdString(book.location)), QString::fromStdString(book.user),
                          *password, how.timeoutMs, syncStart(before),
                          [&context, how, book, before, finish](const CardDavAnswer& answer) {
                              finish(fromAnswer(context.files, how, book, before, answer));
                          });
        });
    }
}

} // namespace kestrin
