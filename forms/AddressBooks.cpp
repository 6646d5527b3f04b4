#include "forms/AddressBooks.h"

#include "components/Look.h"
#include "components/WindowFrame.h"
#include "exchange/carddav/BookSecrets.h"
#include "exchange/carddav/CardDavClient.h"
#include "forms/AppContext.h"
#include "forms/Exchange.h"
#include "forms/Guard.h"

#include <QCheckBox>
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

bool loadBooks(AppContext& context, FollowedBooks& followed)
{
    const std::string path = AddressBooksPath(context);
    if (const int rc = LoadAddressBooks(context.files, path, followed)) {
        context.messages.showMessage(
            AddressBooksForm::tr("The list of address books %1 could not be read: %2.\nNothing was changed.")
                .arg(QString::fromStdString(path), QString::fromStdString(AddressBooksErrorText(rc)))
                .toStdString());
        return false;
    }
    return true;
}

bool saveBooks(AppContext& context, const FollowedBooks& followed)
{
    const std::string path = AddressBooksPath(context);
    if (const int rc = SaveAddressBooks(context.files, path, followed)) {
        context.messages.showMessage(AddressBooksForm::tr("The list of address books %1 could not be saved: %2.")
                                         .arg(QString::fromStdString(path),
                                              QString::fromStdString(AddressBooksErrorText(rc)))
                                         .toStdString());
        return false;
    }
    return true;
}

// Plans, previews and applies the update of one book from what was read.
int updateFrom(AppContext& context, QWidget* parent, const SortedLists& lists, FollowedBooks& followed,
               const AddressBook& book, const BookContents& contents, const UpdatePreviewRunner& preview)
{
    if (contents.problem) {
        context.messages.showMessage(notChanged(book, *contents.problem));
        return 0;
    }
    UpdatePlan plan = PlanUpdate(context.store, followed, book.id, contents.read);
    if (!plan.changesSomething())
        return 0;
    if (plan.count(UpdateAction::Add) + plan.count(UpdateAction::Change) + plan.count(UpdateAction::Remove)
            + plan.count(UpdateAction::Conflict) > 0
        && !preview(parent, BookTitle(book), plan, context.dates))
        return 0;
    const int changed = ApplyUpdate(context.store, followed, plan, lists);
    saveBooks(context, followed);
    return changed;
}

QString actionText(const UpdateEntry& entry)
{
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

std::string AddressBooksPath(const AppContext& context)
{
    return context.where.DataFolder + kAddressBooksFileName;
}

QString BookTitle(const AddressBook& book)
{
    const QString location = QString::fromStdString(book.location);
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
    if (!ok)
        return std::nullopt;
    return password;
}

BookContents ReadAddressBook(FileOps& files, QWidget* parent, const AddressBook& book,
                             const BookPasswordAsker& ask, int timeoutMs)
{
    if (book.kind == BookKind::Folder)
        return ReadFolderBook(files, book.location);
    QString password;
    if (!book.user.empty()) {
        const QString key = SecretKey(QString::fromStdString(book.user), QString::fromStdString(book.location));
        const SecretAnswer secret = ReadBookPassword(key);
        if (secret.password) {
            password = *secret.password;
        } else {
            const std::optional<QString> typed = ask ? ask(parent, book, secret.reason) : std::nullopt;
            if (!typed) {
                BookContents none;
                none.problem = AddressBooksForm::tr("no password was given: %1").arg(secret.reason).toStdString();
                return none;
            }
            password = *typed;
        }
    }
    const CardDavAnswer answer =
        CardDavClient::ReadNow(QUrl(QString::fromStdString(book.location)), QString::fromStdString(book.user),
                               password, timeoutMs);
    if (!answer.error.isEmpty()) {
        BookContents failed;
        failed.problem = answer.error.toStdString();
        return failed;
    }
    return ReadCardResources(answer.cards);
}

int UpdateAddressBooksCommand(AppContext& context, QWidget* parent, const SortedLists& lists,
                              const std::vector<int>& ids, const UpdatePreviewRunner& preview,
                              const BookPasswordAsker& ask)
{
    FollowedBooks followed;
    if (!loadBooks(context, followed))
        return 0;
    int changed = 0;
    const std::vector<AddressBook> books = followed.books;
    for (const AddressBook& book : books) {
        if (!ids.empty() && std::find(ids.begin(), ids.end(), book.id) == ids.end())
            continue;
        const BookContents contents = ReadAddressBook(context.files, parent, book, ask, CardDavClient::kTimeoutMs);
        changed += updateFrom(context, parent, lists, followed, book, contents, preview);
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
    connect(Books, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 1)
            startupTicked(item->data(0, Qt::UserRole).toInt(), item->checkState(1) == Qt::Checked);
    });

    readable = loadBooks(context, followed);
    for (QWidget* w : std::initializer_list<QWidget*>{AddCMD, RemoveCMD, UpdateCMD, Books})
        w->setEnabled(readable);
    fill();
    resize(600, 360);
    CentreFrameOnScreen(*this);
}

void AddressBooksForm::fill()
{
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
    RemoveCMD->setEnabled(readable && !followed.books.empty());
    UpdateCMD->setEnabled(readable && !followed.books.empty());
}

bool AddressBooksForm::save()
{
    return saveBooks(context, followed);
}

void AddressBooksForm::startupTicked(int id, bool on)
{
    for (AddressBook& book : followed.books) {
        if (book.id == id)
            book.updateAtStart = on;
    }
    save();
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
    const BookKind kind = KindOfLocation(location.toStdString());
    std::string stored = location.toStdString();
    if (kind == BookKind::CardDav) {
        const QUrl url(location, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
            context.messages.showMessage(tr("%1 is not an address of a CardDAV address book: give the user name "
                                            "and password in their own fields.")
                                             .arg(location)
                                             .toStdString());
            return;
        }
    } else {
        stored = QDir(location).absolutePath().toStdString();
        if (!context.files.is(stored, FileType::Folder)) {
            context.messages.showMessage(
                tr("The folder %1 does not exist.").arg(QString::fromStdString(stored)).toStdString());
            return;
        }
    }
    const QString user = UserEdit->text().trimmed();
    AddressBook& book = followed.add(kind, stored, kind == BookKind::CardDav ? user.toStdString() : std::string());
    if (kind == BookKind::CardDav && !user.isEmpty() && !PasswordEdit->text().isEmpty()) {
        const SecretAnswer secret =
            StoreBookPassword(SecretKey(user, QString::fromStdString(stored)), PasswordEdit->text());
        if (!secret.stored)
            context.messages.showMessage(
                tr("The password of %1 is not kept: %2.").arg(BookTitle(book), secret.reason).toStdString());
    }
    PasswordEdit->clear();
    if (save()) {
        LocationEdit->clear();
        UserEdit->clear();
    }
    fill();
}

void AddressBooksForm::RemoveCMDClick()
{
    QTreeWidgetItem* item = Books->currentItem();
    if (!item)
        return;
    const int id = item->data(0, Qt::UserRole).toInt();
    const AddressBook* book = followed.find(id);
    if (!book)
        return;
    if (context.messages.messageDialog(
            tr("Stop following %1? The events that came from it stay in the list.").arg(BookTitle(*book)).toStdString(),
            MsgIcon::Question, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    if (book->kind == BookKind::CardDav && !book->user.empty())
        ForgetBookPassword(SecretKey(QString::fromStdString(book->user), QString::fromStdString(book->location)));
    followed.remove(id);
    save();
    fill();
}

void AddressBooksForm::UpdateCMDClick()
{
    QTreeWidgetItem* item = Books->currentItem();
    std::vector<int> ids;
    if (item)
        ids.push_back(item->data(0, Qt::UserRole).toInt());
    changed += UpdateAddressBooksCommand(context, this, lists, ids, preview, ask);
    // The update remembered what came in: read the list again.
    readable = loadBooks(context, followed);
    fill();
}

// --- the preview ---

UpdatePreviewForm::UpdatePreviewForm(const QString& book, UpdatePlan& plan, const DateSettings& dates, QWidget* parent)
    : PreviewDialog(parent), plan(plan)
{
    const QString summary = tr("%1: %2 added, %3 changed, %4 removed, %5 in conflict, %6 skipped.")
                                .arg(book)
                                .arg(plan.count(UpdateAction::Add))
                                .arg(plan.count(UpdateAction::Change))
                                .arg(plan.count(UpdateAction::Remove))
                                .arg(plan.count(UpdateAction::Conflict))
                                .arg(plan.count(UpdateAction::Skip) + static_cast<int>(plan.moreSkipped));
    QList<QTreeWidgetItem*> rows;
    const DateSettings fullYears = WithFullYears(dates);
    const DateTextWriter dateText(fullYears);
    for (UpdateAction action : {UpdateAction::Conflict, UpdateAction::Add, UpdateAction::Change, UpdateAction::Remove,
                                UpdateAction::Skip}) {
        for (std::size_t i = 0; i < plan.entries.size(); ++i) {
            const UpdateEntry& entry = plan.entries[i];
            if (entry.action != action)
                continue;
            QString here;
            if (entry.action == UpdateAction::Change || entry.action == UpdateAction::Conflict
                || entry.action == UpdateAction::Remove)
                here = entry.record < 0 ? tr("(renamed or deleted)")
                                        : tr("%1, %2").arg(QString::fromStdString(entry.storedName),
                                                          PreviewDateText(entry.storedDate, true, dateText));
            auto* row = new QTreeWidgetItem(QStringList{
                actionText(entry), QString::fromStdString(entry.name),
                entry.dated ? PreviewDateText(entry.date, entry.hasYear, dateText) : QString(),
                PreviewKindText(entry.kind), here, QString::fromStdString(entry.reason)});
            if (action == UpdateAction::Conflict || entry.ask) {
                makeTickable(row, entry.take,
                             action == UpdateAction::Conflict
                                 ? tr("Tick to take the address book's version")
                                 : tr("Tick to store the name as \"%1\"").arg(QString::fromStdString(entry.name)));
                tickedRows.push_back({static_cast<int>(rows.size()), i});
            }
            rows.append(row);
        }
    }
    setUp({tr("Address Book Update"), summary, tr("Changes from the address book"),
           {tr("What"), tr("Name"), tr("Date"), tr("Kind"), tr("Here now"), tr("Why")}, tr("&Apply"), true},
          rows, plan.moreSkipped);
    ApplyCMD = AcceptCMD;
}

void UpdatePreviewForm::accept()
{
    for (const auto& [row, entry] : tickedRows)
        plan.entries[entry].take = ticked(Entries->topLevelItem(row));
    QDialog::accept();
}

// --- at start-up ---

void StartUpdatesAtStart(AppContext& context, QWidget* window, std::function<SortedLists()> lists,
                         std::function<void()> afterChange)
{
    FollowedBooks followed;
    {
        const std::string path = AddressBooksPath(context);
        if (!context.files.fileExists(path) || LoadAddressBooks(context.files, path, followed) != 0)
            return;  // said when the user opens the list
    }
    QPointer<QWidget> shown(window);
    for (const AddressBook& book : followed.books) {
        if (!book.updateAtStart)
            continue;
        auto finish = [&context, shown, lists, afterChange, book](const BookContents& contents) {
            if (!shown)
                return;
            RunGuarded(context.messages, [&] {
                FollowedBooks now;
                if (!loadBooks(context, now) || !now.find(book.id))
                    return;
                if (updateFrom(context, shown, lists(), now, book, contents, RunUpdatePreview) > 0 && afterChange)
                    afterChange();
            });
        };
        if (book.kind == BookKind::Folder) {
            QTimer::singleShot(0, window, [&context, book, finish] { finish(ReadFolderBook(context.files, book.location)); });
            continue;
        }
        // The network is read in the background; the window stays usable.
        QTimer::singleShot(0, window, [&context, window, book, finish] {
            QString password;
            if (!book.user.empty()) {
                const SecretAnswer secret = ReadBookPassword(
                    SecretKey(QString::fromStdString(book.user), QString::fromStdString(book.location)));
                const std::optional<QString> typed =
                    secret.password ? secret.password : AskBookPassword(window, book, secret.reason);
                if (!typed)
                    return;
                password = *typed;
            }
            auto* client = new CardDavClient(window);
            QObject::connect(client, &CardDavClient::finished, window, [client, finish](const CardDavAnswer& answer) {
                client->deleteLater();
                BookContents contents;
                if (!answer.error.isEmpty())
                    contents.problem = answer.error.toStdString();
                else
                    contents = ReadCardResources(answer.cards);
                finish(contents);
            });
            client->read(QUrl(QString::fromStdString(book.location)), QString::fromStdString(book.user), password);
        });
    }
}

} // namespace kestrin
