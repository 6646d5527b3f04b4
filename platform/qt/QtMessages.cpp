/*
 * Shows each message through runBox, a modal QMessageBox whose owner is taken from owner() and
 * whose buttons come from MsgButtons. MessageText overloads translate the message first and then
 * reuse the string paths.
 */
#include "platform/qt/QtMessages.h"

#include "platform/qt/TranslatedMessage.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace kestrin {

namespace {

QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    // None falls through to the same NoIcon result as an unknown value.
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QWidget* QtMessages::owner() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // mainWindow is a QPointer, so once that window is destroyed this returns null and the box has
    // no owner.
    return mainWindow;
}

MsgAnswer QtMessages::runBox(const std::string& text, MsgIcon icon, MsgButtons buttons)
{
    // The owner is chosen once, before the box exists, so the box never becomes its own owner.
    QWidget* parent = owner();
    QMessageBox box(toQt(icon), QApplication::applicationDisplayName(),
                    QString::fromStdString(boundedMessageText(text)), QMessageBox::NoButton, parent);
    // A box must not sink below an owner that stays on top of other windows,
    // nor below the window that owns its owner.
    for (QWidget* w = parent; w; w = w->parentWidget()) {
        // The walk stops at the first top-level window up the chain that stays on top.
        if (w->isWindow() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
            break;
        }
    }
    // Plain text keeps any angle brackets in the message from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Only YesNoDefaultNo makes No the button that Enter presses.
        box.setDefaultButton(buttons == MsgButtons::YesNo ? QMessageBox::Yes : QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // Cancel, Escape and closing the window all land in default, and closedAnswer decides the
    // answer for that button set.
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return closedAnswer(buttons);
    }
}

void QtMessages::showMessage(const std::string& text)
{
    runBox(text, MsgIcon::None, MsgButtons::Ok);
}

void QtMessages::showMessage(const MessageText& message)
{
    runBox(TranslatedMessage(message).toStdString(), MsgIcon::None, MsgButtons::Ok);
}

MsgAnswer QtMessages::messageDialog(const std::string& text, MsgIcon icon, MsgButtons buttons)
{
    return runBox(text, icon, buttons);
}

void QtMessages::errorReport(const std::string& text)
{
    // The text passes through errorReportText before it is shown with the error icon.
    runBox(errorReportText(text), MsgIcon::Error, MsgButtons::Ok);
}

void QtMessages::errorReport(const MessageText& message)
{
    errorReport(TranslatedMessage(message).toStdString());
}

} // namespace kestrin
