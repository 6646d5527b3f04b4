#pragma once

#include "reminder/core/Reminders.h"

#include <QString>
#include <QStringList>

namespace kestrin {

// A text of the reminder's rules in the user's language: its id translated
// in the context "Reminders" (the singular or plural form its count asks
// for), then its arguments put in.
QString Translated(const ReminderText& text);
QStringList Translated(const std::vector<ReminderText>& texts);

// The captions of the reminder's two actions, the same in its notification
// and in its window.
QString OpenEditorCaption();
QString NotTodayCaption();

// Says text on standard error, after the program's name, in the locale's
// encoding: "kestrin-reminder: <text>".
void SayOnStandardError(const QString& text);

} // namespace kestrin
