/*
 * Shows the data file's path and offers two actions on its folder: opening it through openFolder,
 * and copying its path to the clipboard through the hidden line edit. Both actions take the folder
 * from DataFolder, which cuts the file name off DataFileName. The shown path is written again from
 * Locations each time the window is activated, so it follows any change made while the dialog was
 * away.
 */
#include "forms/DataLoc.h"

#include "components/Look.h"
#include "components/WindowFrame.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace kestrin {

namespace {

// Characters that end a folder in a path. On Windows these are a backslash, a slash or a drive
// colon; elsewhere only a slash counts.
bool isSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '/';
#endif
}

} // namespace

TDataLocForm::TDataLocForm(const Locations& where, Messages& messages, QWidget* parent)
    : QDialog(parent), where(where), messages(messages)
{
    setWindowTitle(QStringLiteral(" Data Location"));
    setFont(ArialFont(kPt10, false));
    setSizeGripEnabled(false);
    resize(556, 150);

    Label1 = new QLabel(QStringLiteral("Your data is kept in:"), this);
    Label1->setGeometry(0, 0, 556, 16);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(-8, 20, 556, 49);
    Memo1->setFont(ArialFont(kPt10, true));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setTabChangesFocus(true);

    OpenFolderCMD = new QPushButton(QStringLiteral("&Open Folder"), this);
    OpenFolderCMD->setGeometry(69, 80, 156, 25);
    CopyCMD = new QPushButton(QStringLiteral("Copy Path to Clipboard"), this);
    CopyCMD->setGeometry(69, 112, 156, 25);
    CloseCMD = new QPushButton(QStringLiteral("&Close"), this);
    CloseCMD->setGeometry(388, 108, 75, 25);
    for (auto* b : {OpenFolderCMD, CopyCMD, CloseCMD})
        b->setAutoDefault(false);

    // Only carries the folder for the clipboard copy.
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setGeometry(8, 112, 13, 24);
    Edit1->hide();

    // The default opener hands the folder to the desktop as a file URL. It is only called on a
    // click, so a replacement set after construction takes effect.
    openFolder = [](const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };

    connect(OpenFolderCMD, &QPushButton::clicked, this, &TDataLocForm::OpenFolderCMDClick);
    connect(CopyCMD, &QPushButton::clicked, this, &TDataLocForm::CopyCMDClick);
    connect(CloseCMD, &QPushButton::clicked, this, &TDataLocForm::CloseCMDClick);

    CentreFrameOnScreen(*this);
}

QString TDataLocForm::DataFolder() const
{
    const std::string& file = where.DataFileName;
    std::size_t end = file.size();
    // Walks back from the end to just past the last separator, so "/home/a/events.dat" keeps
    // "/home/a/". A name with no separator, or an empty name, gives an empty folder.
    while (end > 0 && !isSeparator(file[end - 1]))
        --end;
    return QString::fromStdString(file.substr(0, end));
}

bool TDataLocForm::event(QEvent* e)
{
    // Activation refreshes the shown path before the base class handles the event.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

void TDataLocForm::resizeEvent(QResizeEvent* e)
{
    // The caption line runs along the whole top edge; the rest stays put.
    Label1->setGeometry(0, 0, width(), 16);
    QDialog::resizeEvent(e);
}

void TDataLocForm::FormActivate()
{
    // In its real case: on a file system that tells letter cases apart, a
    // lowered path names no file.
    Memo1->setPlainText(QStringLiteral(" ") + QString::fromStdString(where.DataFileName));
}

void TDataLocForm::OpenFolderCMDClick()
{
    const QString folder = DataFolder();
    // Only a failed open reaches the user, and the message names the folder so it can be found by
    // hand.
    if (!openFolder(folder))
        messages.showMessage("No program to show folders was found, so the data folder could not be opened:\r\n"
                             + folder.toStdString()
                             + "\r\n\r\nInstall xdg-utils and a file manager, or copy the path with "
                               "Copy Path to Clipboard.");
}

void TDataLocForm::CopyCMDClick()
{
    // Selecting everything in the hidden line edit and copying it puts the folder text on the
    // clipboard.
    Edit1->setText(DataFolder());
    Edit1->selectAll();
    Edit1->copy();
}

void TDataLocForm::CloseCMDClick()
{
    close();
}

} // namespace kestrin
