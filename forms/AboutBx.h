#pragma once

#include "platform/FileOps.h"
#include "platform/OsVersion.h"
#include "store/DateTexts.h"

#include <QDialog>

#include <string>

class QLabel;
class QFrame;

namespace kestrin {

class BevelPanel;
class GlyphButton;
class TDataLabel;

// The about box: the program's version from the executable's version record,
// the executable's revision date, the operating system and the maker's lines,
// on the blue banded background. Closes by OK, by a click on its own surface
// and by the close box.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // files: where the executable's version record is read.
    TAboutBox(const std::string& executablePath, const DateSettings& dates,
              const OsVersion& os = RunningOsVersion(), QWidget* parent = nullptr,
              FileOps& files = *PosixFileOps::instance());

    // "Version major.minor.release.build" of the executable at path, or just
    // "Version " when it carries no version record.
    static QString VersionLine(FileOps& files, const std::string& executablePath);
    // The system's name: Windows by its version table, others by their own name.
    static QString OperatingSystemName(const OsVersion& os);

    QLabel* lblversion;
    GlyphButton* OKButton;
    BevelPanel* Panel1;
    TDataLabel* DataLabel1;
    QLabel* Label1;
    QLabel* Label4;
    QFrame* Bevel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* Version;
    QLabel* Image1;
    QLabel* Label2;
    QLabel* WebAddress;
    QLabel* lblWinVer;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void FormCreate(const std::string& executablePath, const OsVersion& os, FileOps& files);
    void FormPaint();
    void FormClick();

    void buildPanel();

    bool pressedOnSurface = false;
};

} // namespace kestrin
