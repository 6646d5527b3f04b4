#pragma once

class QWidget;

namespace kestrin {

struct AppContext;

// The Help menu's commands, the same from the main window and from the
// configure dialog. The dialogs open modal over parent.

// Opens the help window at the contents page.
void ShowHelpContents(AppContext& app);
// Shows where the data file lives.
void ShowDataLocation(AppContext& app, QWidget* parent);
// Shows the about box.
void ShowAbout(AppContext& app, QWidget* parent);

} // namespace kestrin
