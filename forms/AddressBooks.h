#pragma once

#include "exchange/AddressBooks.h"
#include "exchange/BookContents.h"
#include "exchange/BookUpdate.h"
#include "exchange/carddav/BookNetwork.h"
#include "forms/PreviewDialog.h"
#include "store/DateTexts.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kestrin {

struct AppContext;
struct SortedLists;

// Asks for a book's password when the secret service keeps none; why says
// why it is asked. Nothing when the user cancels.
using BookPasswordAsker = std::function<std::optional<QString>(QWidget* parent, const AddressBook& book, const QString& why)>;
// Shows what an update of a book would do; true when the user accepts it.
// The user's ticks on conflicts are written to the plan's entries.
using UpdatePreviewRunner =
    std::function<bool(QWidget* parent, const QString& book, UpdatePlan& plan, const DateSettings& dates)>;

// The real dialogs.
std::optional<QString> AskBookPassword(QWidget* parent, const AddressBook& book, const QString& why);
bool RunUpdatePreview(QWidget* parent, const QString& book, UpdatePlan& plan, const DateSettings& dates);

// The file of the followed books in the context's data folder.
std::string AddressBooksPath(const AppContext& context);
// Why the file of books could not be read or written (a code of
// LoadAddressBooks or SaveAddressBooks), in the user's language where the
// program words it.
QString BooksFileReason(int code);
// That the data file could not be written (a RecordFile code), so an
// update changed nothing.
QString DataFileNotWritten(int code);

// That location, a URL of another scheme (OtherScheme), is not followed.
QString OtherSchemeRefused(const QString& location, const std::string& scheme);

// A book as a person reads it: its URL (with the user) or its folder.
QString BookTitle(const AddressBook& book);

// How a book is read: the network side is loaded (at its first use) from
// beside the executable or its installed folder; each request waits at most
// timeoutMs for the server.
// Where the server offers sync-collection, what the last read left is kept
// in the data folder (address-book-sync.txt) and the next read fetches only
// the cards changed since; keepSync off (a dry run) reads it but leaves it.
// note, when given, gets how much was read, for a person.
struct BookReading {
    std::string executablePath;
    std::string dataFolder;  // empty: nothing kept between reads
    bool keepSync = true;
    int timeoutMs = BookNetwork::kTimeoutMs;
    QString* note = nullptr;
};

// Reads a book: a folder through files, a CardDAV
// book over the network with the password from the secret service (or
// asked, when there is an asker, where none is kept). The problem names what
// went wrong; the book's name is added by the caller.
BookContents ReadAddressBook(FileOps& files, const BookReading& how, QWidget* parent, const AddressBook& book,
                             const BookPasswordAsker& ask);

// Update Now: reads each of the books (every followed one when ids is
// empty), shows the preview of each that changes something and applies it
// when accepted, as one change of the events and one save each. A book that
// cannot be read gives a message naming it and changes nothing. Returns how
// many events changed. While another update runs, that one comes to the
// front and nothing else happens.
int UpdateAddressBooksCommand(AppContext& context, QWidget* parent, const SortedLists& lists,
                              const std::vector<int>& ids, const UpdatePreviewRunner& preview = RunUpdatePreview,
                              const BookPasswordAsker& ask = AskBookPassword);

// File > Address Books...: the followed books, Add, Remove, "Update at
// start-up" per book and Update Now.
class AddressBooksForm : public QDialog {
    Q_OBJECT
public:
    AddressBooksForm(AppContext& context, const SortedLists& lists, QWidget* parent = nullptr);

    QTreeWidget* Books;
    QLineEdit* LocationEdit;
    QLineEdit* UserEdit;
    QLineEdit* PasswordEdit;
    QPushButton* BrowseCMD;
    QPushButton* AddCMD;
    QPushButton* RemoveCMD;
    QPushButton* UpdateCMD;
    QPushButton* CloseCMD;

    // Tests replace the dialogs.
    UpdatePreviewRunner preview = RunUpdatePreview;
    BookPasswordAsker ask = AskBookPassword;
    int changed = 0;  // events changed by the updates run from the dialog

    void AddCMDClick();
    void RemoveCMDClick();
    void UpdateCMDClick();
    void BrowseCMDClick();

private:
    void fill();
    // Reads the file of books again; false (having said why, and the
    // controls disabled) when it does not read.
    bool reload();
    // Reads the file again, lets edit change it and saves it when edit says
    // so; then shows it. True when a change was saved.
    bool change(const std::function<bool(FollowedBooks&)>& edit);
    void startupTicked(int id, bool on);

    AppContext& context;
    const SortedLists& lists;
    FollowedBooks followed;
    bool readable = true;
};

// The update preview: one row per added, changed, removed, conflicting and
// skipped event; a conflict's row has a tick to take the book's version, and
// so has an added or changed event whose name the data file cannot hold (to
// store it with those characters replaced), off at first. Apply accepts;
// Cancel or Esc changes nothing.
class UpdatePreviewForm : public PreviewDialog {
    Q_OBJECT
public:
    UpdatePreviewForm(const QString& book, UpdatePlan& plan, const DateSettings& dates, QWidget* parent = nullptr);

    QPushButton* ApplyCMD;
};

// The update at start-up: the books ticked for it are read in the
// background once the window shows; a preview appears only for a book whose
// update changes something. Problems are shown as Update Now shows them.
// A book read while another update runs is planned once that one has ended.
void StartUpdatesAtStart(AppContext& context, QWidget* window, std::function<SortedLists()> lists,
                         std::function<void()> afterChange);

} // namespace kestrin
