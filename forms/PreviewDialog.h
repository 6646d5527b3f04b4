#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrin {

// What the previews of incoming events share (File > Import and the update
// of an address book): a summary above a table of the entries and what
// becomes of each, a last row for the entries a reader only counted, and an
// accept button beside Cancel. A row may carry a tick in its first column
// for a choice the user makes; ticks start as the plan says.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    QLabel* Summary = nullptr;
    QTreeWidget* Entries = nullptr;
    QPushButton* AcceptCMD = nullptr;
    QPushButton* CancelCMD = nullptr;

protected:
    explicit PreviewDialog(QWidget* parent);

    struct Layout {
        QString title;
        QString summary;
        QString entriesName;  // what a screen reader calls the table
        QStringList columns;
        QString acceptCaption;
        bool canAccept = true;
    };
    // Lays the dialog out with rows; called once by the form's constructor.
    void setUp(const Layout& layout, QList<QTreeWidgetItem*> rows, std::size_t moreSkipped);

    // Gives row a tick in its first column, set as take is, and says what it
    // does; accepting the dialog writes the user's tick back to take.
    void makeTickable(QTreeWidgetItem* row, bool& take, const QString& what);

public:
    void accept() override;

private:
    std::vector<std::pair<QTreeWidgetItem*, bool*>> ticks;

    // The width that shows every column whole.
    int wantedWidth();
};

} // namespace kestrin
