/*
 * Builds the reminder's dialog once and refills it with each view. setView replaces the heading
 * and the optional note, then shows either a plain list of lines or one row per event whose own
 * Done button reports that event's key. The three answers for all events and Close sit in a fixed
 * button row. The per-event rows are rebuilt from scratch on every call and chained into the tab
 * order after Close.
 */
#include "reminder/ReminderWindow.h"

#include "components/AppIcon.h"
#include "reminder/ReminderTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin {

ReminderWindow::ReminderWindow(QWidget* parent)
    : QDialog(parent), heading(new QLabel(this)), note(new QLabel(this)), list(new QLabel(this)),
      rows(new QGridLayout)
{
    setWindowTitle(tr("Kestrin Reminder"));
    setWindowIcon(QIcon(KestrinIcon(32)));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    // Names are the user's text, never markup.
    heading->setTextFormat(Qt::PlainText);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->hide();
    list->setTextFormat(Qt::PlainText);
    list->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Kept as a member so that setView can give it focus again after the rows are rebuilt.
    open = new QPushButton(OpenEditorCaption(), this);
    auto* notToday = new QPushButton(NotTodayCaption(), this);
    auto* later = new QPushButton(LaterCaption(), this);
    auto* closeButton = new QPushButton(tr("Close"), this);
    // The anchor of the tab order: each rebuilt Done button is chained after Close.
    lastButton = closeButton;
    open->setDefault(true);
    open->setFocus();
    connect(open, &QPushButton::clicked, this, &ReminderWindow::openEditorChosen);
    // Not today and Later close the window themselves; Open does not, leaving that to whoever
    // handles openEditorChosen.
    connect(notToday, &QPushButton::clicked, this, [this] {
        emit notTodayChosen();
        close();
    });
    connect(later, &QPushButton::clicked, this, [this] {
        emit laterChosen();
        close();
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(notToday);
    buttons->addWidget(later);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addWidget(list);
    layout->addLayout(rows);
    layout->addStretch();
    layout->addLayout(buttons);
}

void ReminderWindow::setReminder(const QString& summary, const QStringList& lines)
{
    ReminderView view;
    view.summary = summary;
    view.lines = lines;
    setView(view);
}

void ReminderWindow::setView(const ReminderView& view)
{
    heading->setText(view.summary);
    note->setText(view.note);
    note->setVisible(!view.note.isEmpty());
    // Deleting the old row widgets also takes them out of the grid, so rows starts empty for the
    // new view.
    qDeleteAll(rowWidgets);
    rowWidgets.clear();
    // Each event with its own "Done"; a reminder without events (nothing
    // comes up) as its lines.
    list->setText(view.eventLines.isEmpty() ? view.lines.join(u'\n') : QString());
    list->setVisible(view.eventLines.isEmpty());
    QWidget* previous = lastButton;
    for (qsizetype i = 0; i < view.eventLines.size(); ++i) {
        auto* line = new QLabel(view.eventLines[i], this);
        line->setTextFormat(Qt::PlainText);
        auto* done = new QPushButton(DoneCaption(), this);
        done->setAutoDefault(false);
        // A screen reader names the event with its button.
        done->setAccessibleName(DoneCaption() + QStringLiteral(": ") + view.eventLines[i]);
        line->setBuddy(done);
        // value() gives an empty key when eventKeys is shorter than eventLines.
        const QString key = view.eventKeys.value(i);
        connect(done, &QPushButton::clicked, this, [this, key] { emit doneChosen(key); });
        rows->addWidget(line, static_cast<int>(i), 0);
        rows->addWidget(done, static_cast<int>(i), 1);
        setTabOrder(previous, done);
        previous = done;
        rowWidgets << line << done;
    }
    // Focus may have sat on a Done button just deleted; giving it back to Open keeps Return
    // opening the editor.
    if (!open->hasFocus())
        open->setFocus();
    adjustSize();
}

} // namespace kestrin
