#pragma once

#include "store/DateTexts.h"

#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace kestrin {

// A date box: free text the program reads and writes as it likes, with a
// button that drops a calendar. Picking a day writes it as the user would
// type it in the short date format in force at that moment (the year in full,
// see EditDateText), so it reads back as that very day; nothing else touches
// the text.
class DateEdit : public QWidget {
    Q_OBJECT
public:
    DateEdit(const DateSettings& dates, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void clear();

    QLineEdit* lineEdit() const { return edit; }
    QToolButton* dropButton() const { return button; }
    // The calendar, created on the first drop-down; null before.
    QCalendarWidget* calendar() const { return popup; }

    // Drops the calendar below the box, showing the day the text names
    // (today when the text names none). Alt+Down and F4 in the box drop it
    // too; in the calendar Enter takes the highlighted day and Esc closes it
    // leaving the text as it was.
    void dropCalendar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pick(const QDate& day);

    const DateSettings& dates;
    QLineEdit* edit;
    QToolButton* button;
    QCalendarWidget* popup = nullptr;
};

} // namespace kestrin
