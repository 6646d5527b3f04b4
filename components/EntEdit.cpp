/*
 * Makes Enter in a line edit move focus to the next control instead of reaching the edit.
 */
#include "components/EntEdit.h"

#include <QKeyEvent>

namespace kestrin {

TEnterEdit::TEnterEdit(QWidget* parent) : QLineEdit(parent) {}

void TEnterEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Both the main Return key and the keypad Enter move on.
        focusNextChild();
        // Accepted, so the key goes neither to the edit nor on to a dialog's default button.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kestrin
