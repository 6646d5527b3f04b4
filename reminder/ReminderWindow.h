#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

namespace kestrin {

// The reminder's own small window, where no notification server shows it:
// the summary, the lines, and the two actions as buttons.
class ReminderWindow : public QWidget {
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
