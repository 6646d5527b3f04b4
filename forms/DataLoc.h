#pragma once

#include "platform/Messages.h"
#include "store/Locations.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kestrin {

// The "Where is My Data File?" dialog: shows the data file's path, opens its
// folder in the desktop's file browser and copies the folder's path.
class TDataLocForm : public QDialog {
    Q_OBJECT

public:
    TDataLocForm(const Locations& where, Messages& messages, QWidget* parent = nullptr);

    // The data file's folder: DataFileName up to and including its last
    // separator, in its own letter case.
    QString DataFolder() const;

    // Opens a folder in the desktop's file browser; false when the desktop
    // has no program for it (then the user is told). Tests replace it to see
    // what would be opened.
    std::function<bool(const QString& folder)> openFolder;

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* OpenFolderCMD;
    QPushButton* CopyCMD;
    QPushButton* CloseCMD;
    QLineEdit* Edit1;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormActivate();
    void OpenFolderCMDClick();
    void CopyCMDClick();
    void CloseCMDClick();

    const Locations& where;
    Messages& messages;
};

} // namespace kestrin
