#pragma once

#include "forms/AppContext.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kestrin {

class DateEdit;
class TEnterEdit;

// The new event dialog: a name and a date. It only checks that the date can
// be read; the main window's New command takes what was typed and adds it.
// Enter and Esc have no dialog-wide meaning here.
class TNewRecordForm : public QDialog {
    Q_OBJECT
public:
    TNewRecordForm(AppContext& context, QWidget* parent = nullptr);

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AppContext& context;
    bool centred = false;
};

} // namespace kestrin
