/*
 * A date box made of a line edit with a drop button; the calendar popup is made on the first drop,
 * preset from the text the settings parse, and a picked day is written back in edit form. An
 * accessibility factory makes screen readers see the whole box as a combo box named after its text
 * field.
 */
#include "components/DateEdit.h"

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace kestrin {

namespace {

CivilDate civil(const QDate& day)
{
    return {day.year(), day.month(), day.day()};
}

// To a screen reader the box is what it looks like, an editable drop-down
// box, named as its text field is (the name its label gives).
class DateEditAccessible : public QAccessibleWidget {
public:
    // The ComboBox role lets a screen reader present the box as an editable drop-down.
    explicit DateEditAccessible(DateEdit* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // Only an empty name is filled in from the line edit; other texts keep the widget's own.
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<DateEdit*>(widget())->lineEdit()->accessibleName();
        return own;
    }
};

QAccessibleInterface* dateEditAccessible(const QString& key, QObject* object)
{
    // The factory answers only for this class name and leaves every other object to other
    // factories.
    if (key == QLatin1String("kestrin::DateEdit") && object && object->isWidgetType())
        return new DateEditAccessible(static_cast<DateEdit*>(object));
    return nullptr;
}

} // namespace

DateEdit::DateEdit(const DateSettings& dates, QWidget* parent)
    : QWidget(parent), dates(dates), edit(new QLineEdit(this)), button(new QToolButton(this))
{
    button->setArrowType(Qt::DownArrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tr("Choose a day"));
    button->setAccessibleName(tr("Choose a day"));
    // The static initialiser installs the factory once per process, however many boxes are made.
    static const bool described = (QAccessible::installFactory(dateEditAccessible), true);
    Q_UNUSED(described);
    // Focus given to the box passes to the line edit; the button takes none, so clicking it leaves
    // focus in the text.
    setFocusProxy(edit);
    setFocusPolicy(Qt::StrongFocus);
    connect(button, &QToolButton::clicked, this, &DateEdit::dropCalendar);
    edit->installEventFilter(this);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
        // F4 with Alt held is passed on untouched; Alt+Down and bare F4 are eaten so the edit
        // never sees them.
        if (altDown || (key->key() == Qt::Key_F4 && !(key->modifiers() & Qt::AltModifier))) {
            dropCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString DateEdit::text() const
{
    return edit->text();
}

void DateEdit::setText(const QString& text)
{
    edit->setText(text);
    // The cursor goes to the start so a long text shows its beginning.
    edit->setCursorPosition(0);
}

void DateEdit::clear()
{
    edit->clear();
}

void DateEdit::resizeEvent(QResizeEvent*)
{
    // The button is a square as wide as the box is high, at the right; the edit takes the rest.
    const int side = height();
    edit->setGeometry(0, 0, width() - side, height());
    button->setGeometry(width() - side, 0, side, height());
}

void DateEdit::dropCalendar()
{
    // The popup is parented to the box, so it is destroyed with it and reused on later drops.
    if (!popup) {
        popup = new QCalendarWidget(this);
        popup->setWindowFlags(Qt::Popup);
        popup->setGridVisible(true);
        // A click and Enter (activated) both pick the day; Esc closes the popup without either
        // signal, leaving the text as it was.
        connect(popup, &QCalendarWidget::clicked, this, &DateEdit::pick);
        connect(popup, &QCalendarWidget::activated, this, &DateEdit::pick);
    }
    const QDate today = QDate::currentDate();
    QDate shown = today;  // also for a text that names no day
    // Today is passed to the parser along with the text; text it cannot read leaves the calendar
    // on today.
    if (const auto date = TryParseDateText(edit->text().toStdString(), dates, civil(today))) {
        const CivilDate day = CivilFromSerial(*date);
        shown = QDate(day.year, day.month, day.day);
    }
    popup->setSelectedDate(shown);
    popup->adjustSize();
    // Placed just below the box's left edge, in screen coordinates since the popup is a top-level
    // window.
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    popup->setFocus();
}

void DateEdit::pick(const QDate& day)
{
    // The day is written in the edit form, so reading it back gives the same day.
    setText(QString::fromStdString(EditDateText(DateSerial(civil(day)), dates)));
    popup->hide();
    edit->setFocus();
}

} // namespace kestrin
