/*
 * Builds the new-event dialog and checks its input before it closes. Accept reads the date in the
 * dialog's settings, has the user confirm a typed century, and writes the confirmed text back into
 * the field. It then checks that the name, cut to the maximum length, can be stored. Each refusal
 * refocuses the field to change and keeps the dialog open. Cancel clears both fields before
 * rejecting, and the first show centres the dialog on its screen.
 */
#include "forms/NewFrm.h"

#include "components/BlueBands.h"
#include "components/DateEdit.h"
#include "components/EntEdit.h"
#include "components/Look.h"
#include "forms/DateCheck.h"
#include "forms/Guard.h"
#include "forms/NameCheck.h"
#include "platform/Ansi.h"
#include "store/BdayRecord.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kestrin {

namespace {

QLabel* whiteLabel(QWidget* parent, const char* caption, int left, int top, bool bold)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setFont(ArialFont(kPt8, bold));
    SetTextColour(*label, Qt::white);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* bigButton(QWidget* parent, const char* caption, const QRect& place)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setStyle(ClassicButtonStyle());
    button->setFont(ArialFont(kPt10, true));
    button->setGeometry(place);
    button->setAutoDefault(false);  // Enter has no dialog-wide meaning here
    return button;
}

} // namespace

TNewRecordForm::TNewRecordForm(AppContext& context, const DateSettings& typing, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context(context),
      typing(typing)
{
    setWindowTitle(QStringLiteral("Enter a new record"));
    setFixedSize(260, 156);
    setFont(ArialFont(kPt8, true));
    SetTextColour(*this, kNavy);

    Label1 = whiteLabel(this, "Name: ", 23, 8, true);
    edName = new TEnterEdit(this);
    edName->setGeometry(64, 4, 167, 22);
    Label2 = whiteLabel(this, "Date: ", 30, 36, true);
    // The field is given the dialog's own copy of the settings, which lives as long as the dialog,
    // not the constructor's parameter.
    edDate = new DateEdit(this->typing, this);
    edDate->setGeometry(64, 36, 109, 21);
    lblFormat = whiteLabel(this, "", 180, 40, false);
    AcceptCMD = bigButton(this, "&Accept", {55, 76, 151, 33});
    CloseCMD = bigButton(this, " &Cancel ", {57, 116, 149, 33});
    setTabOrder(edName, edDate);
    setTabOrder(edDate, AcceptCMD);
    setTabOrder(AcceptCMD, CloseCMD);
    edName->setFocus();

    connect(AcceptCMD, &QPushButton::clicked, this,
            Guarded(context.messages, [this] { AcceptCMDClick(); }));
    connect(CloseCMD, &QPushButton::clicked, this,
            Guarded(context.messages, [this] { CloseCMDClick(); }));
    RunGuarded(context.messages, [this] { FormCreate(); });
}

void TNewRecordForm::FormCreate()
{
    // The format of the command: the main window has already shortened it.
    lblFormat->setText(QString::fromStdString(DateFormatHint(typing)));
    // The label was created with an empty caption, so it is resized to fit the hint.
    lblFormat->adjustSize();
}

void TNewRecordForm::AcceptCMDClick()
{
    const std::string text = edDate->text().toStdString();
    if (!TryParseDateText(text, typing, context.system.today())) {
        context.messages.showMessage("Invalid Date: " + text);
        return;
    }
    // No value means the date is not to be stored as read; focus returns to the date field so it
    // can be retyped.
    const std::optional<std::string> stored = ConfirmTypedCentury(context.messages, text, typing, context.system.today());
    if (!stored) {
        edDate->setFocus();
        return;
    }
    edDate->setText(QString::fromStdString(*stored));
    // The name is cut to kMaxNameLength first, so the question shows the name exactly as long as
    // it would be stored.
    if (!ConfirmStorableName(context.messages, cutCharacters(edName->text().toStdString(), kMaxNameLength))) {
        edName->setFocus();
        return;
    }
    accept();
}

void TNewRecordForm::CloseCMDClick()
{
    // Both fields are cleared so a caller that reads them after a cancel finds nothing to add.
    edName->clear();
    edDate->clear();
    reject();
}

void TNewRecordForm::paintEvent(QPaintEvent*)
{
    RunGuarded(context.messages, [this] { PaintBlueBands(*this); });
}

void TNewRecordForm::keyPressEvent(QKeyEvent* event)
{
    // No default and no cancel button: Esc does not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key here keeps QDialog's own key handling from rejecting the dialog on
        // Esc.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNewRecordForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag keeps later shows where the user left the dialog; without a screen, centring waits
    // for a later show.
    if (!centred && screen()) {
        centred = true;
        const QRect area = screen()->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

} // namespace kestrin
