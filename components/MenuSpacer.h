#pragma once

class QAction;
class QMenuBar;

namespace kestrin {

// Adds an item of blanks to the menu bar that only spaces the items after it
// away from those before it: disabled, and to a screen reader a separator,
// not a menu item whose name is blanks.
QAction* AddMenuSpacer(QMenuBar& bar, int blanks);

} // namespace kestrin
