#pragma once

#include <QString>

class QLabel;
class QMenuBar;
class QWidget;

namespace kestrin {

// What a screen reader says for a caption: the text without its mnemonic
// marks ("&&" stays one "&") and without the blanks that pad it on screen.
QString SpokenCaption(const QString& caption);

// Names widget after its caption as SpokenCaption gives it, where the
// caption is padded; an unpadded caption is read as it is and changes nothing.
void NameAfterCaption(QWidget& widget, const QString& caption);

// Names every button, group box and label of the window, and the window
// itself, after its caption as SpokenCaption gives it, where the caption is
// padded.
void NameAfterCaptions(QWidget& window);

// Has every item of the menu bar and of its menus, where its caption is
// padded with blanks, read as SpokenCaption gives it; the captions on screen
// keep their blanks.
void NameMenuAfterCaptions(QMenuBar& bar);

// Makes label the label of control: its mnemonic, if it has one, moves the
// focus there, and control is named name, or the label's spoken caption
// when name is empty.
void LabelFor(QLabel& label, QWidget& control, const QString& name = {});

} // namespace kestrin
