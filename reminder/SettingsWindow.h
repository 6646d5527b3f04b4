#pragma once

#include "reminder/core/Reminders.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;
class QTimeEdit;

namespace kestrin {

// The reminder's own settings (kestrin-reminder.ini in the data folder):
// a reminder at a time of day, the snooze of "Remind me later", the sound of
// today's reminder, and whether the reminder starts at login. OK writes them.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(FileOps& files, std::string optionsPath, QWidget* parent = nullptr);

    // Writes what the window shows; an empty text, or why it could not.
    QString save();

private:
    FileOps& files;
    std::string optionsPath;
    bool startedAtLogin;
    QCheckBox* atTime;
    QTimeEdit* time;
    QSpinBox* snooze;
    QCheckBox* sound;
    QCheckBox* login;
};

} // namespace kestrin
