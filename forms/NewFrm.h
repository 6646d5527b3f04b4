#pragma once

#include "forms/AppContext.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kestrin {

class DateEdit;
class TEnterEdit;

// The new event dialog: a name and a date. It only checks that the date can
// be read, in the date settings it is given (the New command's shortened
// ones); the main window's New command takes what was typed and adds it.
// Enter and Esc have no dialog-wide meaning here.
class TNewRecordForm : public QDialog {
    Q_OBJECT
public:
    TNewRecordForm(AppContext& context, const DateSettings& typing, QWidget* parent = nullptr);

    QLabel* Label1;
    TEnterEdit* edName;
    QLabel* Label2;
    DateEdit* edDate;
    QLabel* lblFormat;
    QPushButton* AcceptCMD;
    QPushButton* CloseCMD;

    void FormCreate();
    void AcceptCMDClick();
    void CloseCMDClick();

    // The date settings the dialog shows, reads and writes dates in.
    const DateSettings& dateSettings() const { return typing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AppContext& context;
    const DateSettings typing;
    bool centred = false;
};

} // namespace kestrin
