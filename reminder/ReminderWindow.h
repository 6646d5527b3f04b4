#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QGridLayout;
class QLabel;
class QPushButton;

namespace kestrin {

// What a reminder shows, in the user's language.
struct ReminderView {
    QString summary;
    QStringList lines;      // the notification's text: at most ten events, then how many more
    QStringList eventLines; // one line for each event, with the key of its "Done" in eventKeys
    QStringList eventKeys;
    bool critical = false;  // some event comes round today
    bool sound = false;     // asks the notification server for a sound
    QString note;           // said before the lines: what went wrong with the last answer

    bool operator==(const ReminderView&) const = default;
};

// The reminder's own small window, where no notification server can show it
// with its answers, and from the notification's "Show all...": the summary,
// each event with a "Done" button of its own, and the answers for all as
// buttons. A dialog without an owner: Return opens the editor, Escape closes
// it, as in any dialog.
class ReminderWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReminderWindow(QWidget* parent = nullptr);

    void setReminder(const QString& summary, const QStringList& lines);
    void setView(const ReminderView& view);

signals:
    void openEditorChosen();
    void notTodayChosen();
    void laterChosen();
    // The event of key is not to be reminded of again for this day of its.
    void doneChosen(const QString& key);

private:
    QLabel* heading;
    QLabel* note;
    QLabel* list;
    QGridLayout* rows;
    QPushButton* open;
    QPushButton* lastButton;
    QList<QWidget*> rowWidgets;
};

} // namespace kestrin
