#pragma once

#include "platform/FileOps.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <string>

class QWidget;

namespace kestrin {

// Keeps a window's screen position in an INI file, in a section of its own
// (keys "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos",
// "Visible"). Only the position is restored, never the size or the state.
// "NormPos" holds the client area's rectangle, excluding the frame, so that
// what is saved is what is restored, with or without a window manager.
// The position is restored when the window is first shown; the window saves
// it by calling SaveFormPlacement when it closes or is destroyed.
class FormPlacement : public QObject {
    Q_OBJECT
public:
    // files: where the program's INI file is read and written.
    FormPlacement(QWidget* form, QString section, FileOps& files = *PosixFileOps::instance());

    std::string IniFileName;  // no file: nothing is read or written

    // Writes every key. Throws Failure when the file cannot be written.
    void SaveFormPlacement();
    // Moves the window to the saved position, moved further onto the screen
    // when part of the window would lie off it and the whole fits. A missing
    // or damaged entry, or a position on no screen, leaves the window where
    // it is. Returns whether it moved.
    bool RestoreFormPlacement();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form;
    QString section;
    FileOps& files;
    bool restored = false;
    QRect unframedAt;  // where the window was restored before the window manager framed it
};

} // namespace kestrin
