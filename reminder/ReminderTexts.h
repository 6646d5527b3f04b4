#pragma once

#include "reminder/core/Reminders.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace kestrin {

// A text of the reminder's rules in the user's language: its id translated
// in the context "Reminders" (the singular or plural form its count asks
// for), then its arguments put in.
QString Translated(const ReminderText& text);
QStringList Translated(const std::vector<ReminderText>& texts);

// The captions of the reminder's answers, the same in its notification and
// in its window.
QString OpenEditorCaption();
QString NotTodayCaption();
QString LaterCaption();
QString ShowAllCaption();
QString DoneCaption();

// A day as the lines name it: the weekday, the day and the month, short, in
// the locale's own order and marks ("Mo., 14. Dez.", "Mon, 14 Dec", "Mon,
// Dec 14"): the locale's long date without its year, its names shortened.
QString ShortDayText(const QLocale& locale, const QDate& day);

// Says text on standard error, after the program's name, in the locale's
// encoding: "kestrin-reminder: <text>".
void SayOnStandardError(const QString& text);

} // namespace kestrin
