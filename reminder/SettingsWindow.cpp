/*
 * Shows the reminder's options and whether it starts at login, both read once when the dialog is
 * built. OK writes the options file, then changes autostart only if its box was toggled. On any
 * failure the dialog stays open with a warning.
 */
#include "reminder/SettingsWindow.h"

#include "components/AppIcon.h"
#include "reminder/Autostart.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kestrin {

SettingsWindow::SettingsWindow(FileOps& files, std::string optionsPath, QWidget* parent)
    : QDialog(parent), files(files), optionsPath(std::move(optionsPath)), startedAtLogin(AutostartOn()),
      atTime(new QCheckBox(tr("Remind every day at this &time:"), this)), time(new QTimeEdit(this)),
      snooze(new QSpinBox(this)), sound(new QCheckBox(tr("Play a &sound for today's events"), this)),
      login(new QCheckBox(tr("Start at &login"), this))
{
    setWindowTitle(tr("Reminder Settings"));
    setWindowIcon(QIcon(KestrinIcon(32)));
    const ReminderOptions options = ReadReminderOptions(files, this->optionsPath);
    atTime->setChecked(options.timeOfDay.has_value());
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    // timeOfDay counts minutes from midnight, so 570 gives 09:30; with none set the box stays
    // unchecked and 09:00 is offered.
    time->setTime(options.timeOfDay ? QTime(*options.timeOfDay / 60, *options.timeOfDay % 60) : QTime(9, 0));
    time->setEnabled(atTime->isChecked());
    time->setAccessibleName(tr("Time of day"));
    connect(atTime, &QCheckBox::toggled, time, &QWidget::setEnabled);
    snooze->setRange(1, kMostSnoozeMinutes);
    snooze->setValue(options.snoozeMinutes);
    snooze->setSuffix(tr(" min"));
    sound->setChecked(options.sound);
    login->setChecked(startedAtLogin);

    auto* form = new QFormLayout;
    form->addRow(atTime, time);
    form->addRow(tr("\"Remind me later\" &waits:"), snooze);
    form->addRow(sound);
    form->addRow(login);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // On a failure the dialog stays open so the user can try OK again.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QString failure = save();
        if (failure.isEmpty())
            accept();
        else
            QMessageBox::warning(this, windowTitle(), failure);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString SettingsWindow::save()
{
    // A fresh value: an unchecked time box leaves timeOfDay empty, turning the daily reminder off.
    ReminderOptions options;
    if (atTime->isChecked())
        options.timeOfDay = time->time().hour() * 60 + time->time().minute();
    options.snoozeMinutes = snooze->value();
    options.sound = sound->isChecked();
    if (!WriteReminderOptions(files, optionsPath, options))
        return tr("%1 could not be written.").arg(QString::fromStdString(optionsPath));
    // startedAtLogin moves only after SetAutostart succeeds, so a failed change is tried again on
    // the next OK; by then the options are already written.
    if (login->isChecked() != startedAtLogin) {
        if (const QString failure = SetAutostart(login->isChecked()); !failure.isEmpty())
            return failure;
        startedAtLogin = login->isChecked();
    }
    return {};
}

} // namespace kestrin
