#include "reminder/ReminderWindow.h"

#include "components/AppIcon.h"
#include "reminder/ReminderTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin {

ReminderWindow::ReminderWindow(QWidget* parent)
    : QDialog(parent), heading(new QLabel(this)), list(new QLabel(this))
{
    setWindowTitle(tr("Kestrin Reminder"));
    setWindowIcon(QIcon(KestrinIcon(32)));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    // Names are the user's text, never markup.
    heading->setTextFormat(Qt::PlainText);
    list->setTextFormat(Qt::PlainText);
    list->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* open = new QPushButton(OpenEditorCaption(), this);
    auto* notToday = new QPushButton(NotTodayCaption(), this);
    auto* closeButton = new QPushButton(tr("Close"), this);
    open->setDefault(true);
    connect(open, &QPushButton::clicked, this, [this] {
        emit openEditorChosen();
        close();
    });
    connect(notToday, &QPushButton::clicked, this, [this] {
        emit notTodayChosen();
        close();
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(notToday);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list);
    layout->addStretch();
    layout->addLayout(buttons);
}

void ReminderWindow::setReminder(const QString& summary, const QStringList& lines)
{
    heading->setText(summary);
    list->setText(lines.join(u'\n'));
    adjustSize();
}

} // namespace kestrin
