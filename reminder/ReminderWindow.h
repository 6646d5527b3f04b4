#pragma once

#include <QStringList>
#include <QDialog>

class QLabel;

namespace kestrin {

// The reminder's own small window, where no notification server shows it:
// the summary, the lines, and the two actions as buttons. A dialog without an
// owner: Return opens the editor, Escape closes it, as in any dialog.
class ReminderWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReminderWindow(QWidget* parent = nullptr);

    void setReminder(const QString& summary, const QStringList& lines);

signals:
    void openEditorChosen();
    void notTodayChosen();

private:
    QLabel* heading;
    QLabel* list;
};

} // namespace kestrin
