#include "reminder/ReminderDisplay.h"

#include "reminder/ReminderTexts.h"
#include "reminder/ReminderWindow.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <cstdio>

namespace kestrin {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The default action, which a click on the notification invokes too.
const QString kOpenAction = QStringLiteral("default");
const QString kNotTodayAction = QStringLiteral("not-today");

// A notification server that was started by the bus on demand takes a
// moment; one that never answers is no server.
constexpr int kNotifyTimeoutMs = 10000;

} // namespace

ReminderDisplay::ReminderDisplay(QObject* parent) : QObject(parent) {}

ReminderDisplay::~ReminderDisplay()
{
    delete window;
}

void ReminderDisplay::show(const QString& summary, const QStringList& lines, bool critical)
{
    if (window) {
        // The window is up: it takes the new list.
        window->setReminder(summary, lines);
        return;
    }
    if (QDBusConnection::sessionBus().isConnected())
        notify(summary, lines, critical);
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        showWindow(summary, lines);
    else
        showOnStandardOutput(summary, lines);
}

void ReminderDisplay::close()
{
    if (notificationId != 0) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
        call << notificationId;
        QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
        notificationId = 0;
    }
    if (window)
        window->close();
}

bool ReminderDisplay::bodyTakesMarkup()
{
    if (markup < 0) {
        const QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kNotifyTimeoutMs);
        markup = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                 && reply.arguments().first().toStringList().contains(QStringLiteral("body-markup"));
    }
    return markup == 1;
}

void ReminderDisplay::notify(const QString& summary, const QStringList& lines, bool critical)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!signalsConnected) {
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint,QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint,uint)));
        signalsConnected = true;
    }
    QStringList shown = lines;
    // A name is the user's text, never markup: "Bob & Co" stays as typed.
    if (bodyTakesMarkup())
        for (QString& line : shown)
            line = line.toHtmlEscaped();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(critical ? 2 : 1));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QStringLiteral("Kestrin Reminder") << notificationId << QString::fromLatin1(kDesktopEntry) << summary
         << shown.join(u'\n')
         << QStringList{kOpenAction, OpenEditorCaption(), kNotTodayAction, NotTodayCaption()} << hints
         << qint32(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kNotifyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, summary, lines] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            // No server on the bus, or one that failed: the window instead.
            SayOnStandardError(tr("no notification server (%1); showing a window instead").arg(reply.error().message()));
            notificationId = 0;
            if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                showWindow(summary, lines);
            else
                showOnStandardOutput(summary, lines);
            return;
        }
        notificationId = reply.value();
    });
}

void ReminderDisplay::showWindow(const QString& summary, const QStringList& lines)
{
    window = new ReminderWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setReminder(summary, lines);
    connect(window, &ReminderWindow::openEditorChosen, this, &ReminderDisplay::openEditorChosen);
    connect(window, &ReminderWindow::notTodayChosen, this, &ReminderDisplay::notTodayChosen);
    connect(window, &QObject::destroyed, this, &ReminderDisplay::finished);
    window->show();
    window->raise();
    window->activateWindow();
}

void ReminderDisplay::showOnStandardOutput(const QString& summary, const QStringList& lines)
{
    const QByteArray text = (summary + u'\n' + lines.join(u'\n') + u'\n').toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
    emit finished();
}

void ReminderDisplay::onActionInvoked(uint id, const QString& action)
{
    if (id == 0 || id != notificationId)
        return;
    if (action == kOpenAction)
        emit openEditorChosen();
    else if (action == kNotTodayAction)
        emit notTodayChosen();
    // The server closes a notification whose action was invoked; one that
    // keeps it is closed here, since its answer has been given.
    close();
    emit finished();
}

void ReminderDisplay::onNotificationClosed(uint id, uint)
{
    if (id == 0 || id != notificationId)
        return;
    notificationId = 0;
    emit finished();
}

} // namespace kestrin
