#pragma once

#include <QString>

namespace kestrin {

// The user's own autostart entry of the reminder,
// $XDG_CONFIG_HOME/autostart/org.ardwell.KestrinReminder.desktop (by default
// in ~/.config): it stands in for the system-wide entry of the same name.
QString AutostartEntryPath();
// Whether the reminder starts at login: the user's entry decides where there
// is one (Hidden=true, or X-GNOME-Autostart-enabled=false, turn it off), else
// the system-wide entry, which is on.
bool AutostartOn();
// Writes the user's entry, whole or not at all: one that starts this program
// at login, or one with Hidden=true that turns the system-wide entry off. An
// empty text, or why it could not be written.
QString SetAutostart(bool on);

} // namespace kestrin
