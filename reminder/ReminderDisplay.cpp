/*
 * Shows a ReminderView in one of three ways: a desktop notification sent with Notify over the
 * session bus, a ReminderWindow, or text on standard output. While a Notify is on its way, a newer
 * view waits in waiting and a close sets closeWhenAnswered; the reply settles both once it brings
 * the id. Server signals, a change of bus owner and the window's destruction all lead to finished.
 * current keeps the last view for "Show all".
 */
#include "reminder/ReminderDisplay.h"

#include "reminder/ReminderTexts.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

#include <cstdio>

namespace kestrin {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The default action, which a click on the notification invokes too.
const QString kDefaultAction = QStringLiteral("default");
const QString kOpenAction = QStringLiteral("open");
const QString kLaterAction = QStringLiteral("later");
const QString kNotTodayAction = QStringLiteral("not-today");
const QString kShowAllAction = QStringLiteral("show-all");
// The sound of today's reminder, from the freedesktop sound theme.
const QString kSound = QStringLiteral("message-new-instant");

// A notification server that was started by the bus on demand takes a
// moment; one that never answers is no server.
constexpr int kNotifyTimeoutMs = 10000;

} // namespace

ReminderDisplay::ReminderDisplay(QObject* parent) : QObject(parent) {}

ReminderDisplay::~ReminderDisplay()
{
    // window is a QPointer, which is null once the window has deleted itself on close, so only a
    // window still open is deleted here.
    delete window;
}

bool ReminderDisplay::windowsPossible() const
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void ReminderDisplay::show(const ReminderView& view)
{
    if (window) {
        // The window is up: it takes the new list.
        current = view;
        window->setView(view);
        return;
    }
    // A matching current view is skipped only while a notification is up or pending; once it has
    // gone, the same view is shown again.
    if ((notificationId != 0 || notifyPending) && view == current)
        return;
    current = view;
    // Only one Notify is in flight at a time: the newest view replaces any waiting one and undoes
    // an earlier close, and the reply sends it with the new id.
    if (notifyPending) {
        waiting = view;
        closeWhenAnswered = false;
        return;
    }
    if (!QDBusConnection::sessionBus().isConnected()) {
        if (windowsPossible())
            showWindow(view);
        else
            showOnStandardOutput(view);
        return;
    }
    // A notification that cannot be answered is no use where the window can be shown.
    if (windowsPossible() && !capabilities().contains(QStringLiteral("actions")) && !capabilities().isEmpty()) {
        // Any notification already up is closed before the window replaces it. An empty capability
        // list, as after a failed GetCapabilities, does not lead here; Notify is tried instead.
        close();
        showWindow(view);
        return;
    }
    notify(view);
}

bool ReminderDisplay::isUp() const
{
    // A pending Notify counts as up unless close was called meanwhile; for example, show followed
    // by close before the reply gives false.
    return notificationId != 0 || (notifyPending && !closeWhenAnswered) || window;
}

void ReminderDisplay::close()
{
    waiting.reset();
    // A close during a pending Notify has no id to close yet, so it is recorded and the reply
    // handler closes the notification.
    closeWhenAnswered = notifyPending;
    if (notificationId != 0) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
        call << notificationId;
        QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
        notificationId = 0;
    }
    if (window)
        window->close();
}

const QStringList& ReminderDisplay::capabilities()
{
    // The watcher is made on first use as a child of this object; each change of the service's
    // owner forgets the cached capabilities, so the next call asks the new server.
    if (!serverWatcher) {
        // Another server coming on the bus may show other things.
        serverWatcher = new QDBusServiceWatcher(kService, QDBusConnection::sessionBus(),
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(serverWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
            serverCapabilities.reset();
            if (notificationId != 0) {
                // Its notification went with the server.
                notificationId = 0;
                emit finished();
            }
        });
    }
    if (!serverCapabilities) {
        const QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
        // Blocks for up to kNotifyTimeoutMs; a failed or empty reply is cached as an empty list
        // until the owner changes.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kNotifyTimeoutMs);
        serverCapabilities = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                                 ? reply.arguments().first().toStringList()
                                 : QStringList();
    }
    return *serverCapabilities;
}

void ReminderDisplay::notify(const ReminderView& view)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The server's signals are connected once, on the first notify, using the string slot form
    // that QDBusConnection::connect takes.
    if (!signalsConnected) {
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint,QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint,uint)));
        signalsConnected = true;
    }
    const QStringList& caps = capabilities();
    QStringList shown = view.lines;
    if (!view.note.isEmpty())
        shown.prepend(view.note);
    // A name is the user's text, never markup: "Bob & Co" stays as typed.
    if (caps.contains(QStringLiteral("body-markup")))
        for (QString& line : shown)
            line = line.toHtmlEscaped();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(view.critical ? 2 : 1));
    if (view.sound && caps.contains(QStringLiteral("sound")))
        hints.insert(QStringLiteral("sound-name"), kSound);
    // Actions come as pairs of identifier and caption; "default" and "open" share the editor
    // caption, and later and show-all appear only when offered or possible.
    QStringList actions{kDefaultAction, OpenEditorCaption(), kOpenAction, OpenEditorCaption()};
    if (laterOffered)
        actions << kLaterAction << LaterCaption();
    actions << kNotTodayAction << NotTodayCaption();
    if (windowsPossible())
        actions << kShowAllAction << ShowAllCaption();
    // The replaces id is notificationId: 0 asks for a new notification, and a known id updates
    // that one in place.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Never expires: it waits on screen, or in the server's history, until answered.
    call << QStringLiteral("Kestrin Reminder") << notificationId << QString::fromLatin1(kDesktopEntry) << view.summary
         << shown.join(u'\n') << actions << hints << qint32(0);
    // Set before sending, so a show or close that arrives before the reply goes to waiting or
    // closeWhenAnswered.
    notifyPending = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kNotifyTimeoutMs), this);
    // The lambda holds its own copy of view, so the fallback shows the view this call sent, not a
    // later one.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, view] {
        watcher->deleteLater();
        notifyPending = false;
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            // No server on the bus, or one that failed: the window instead.
            SayOnStandardError(tr("no notification server (%1); showing a window instead").arg(reply.error().message()));
            notificationId = 0;
            if (windowsPossible())
                showWindow(view);
            else
                showOnStandardOutput(view);
            return;
        }
        // With the id now known, a close or a newer view held back meanwhile can act on this
        // notification.
        notificationId = reply.value();
        if (closeWhenAnswered) {
            closeWhenAnswered = false;
            close();
            return;
        }
        // What was shown while it was on its way, in its place.
        if (waiting) {
            const ReminderView next = std::move(*waiting);
            waiting.reset();
            // A waiting view equal to the sent one is dropped; a different one goes out with the
            // new id and replaces the notification.
            if (!(next == view))
                notify(next);
        }
    });
}

void ReminderDisplay::showWindow(const ReminderView& view)
{
    if (!window) {
        window = new ReminderWindow;
        // The window deletes itself when closed; its destroyed signal then becomes finished and
        // the QPointer turns null.
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &ReminderWindow::openEditorChosen, this, &ReminderDisplay::openEditorChosen);
        connect(window, &ReminderWindow::notTodayChosen, this, &ReminderDisplay::notTodayChosen);
        connect(window, &ReminderWindow::laterChosen, this, &ReminderDisplay::laterChosen);
        connect(window, &ReminderWindow::doneChosen, this, &ReminderDisplay::doneChosen);
        connect(window, &QObject::destroyed, this, &ReminderDisplay::finished);
    }
    window->setView(view);
    window->show();
    window->raise();
    window->activateWindow();
}

void ReminderDisplay::showOnStandardOutput(const ReminderView& view)
{
    QStringList lines = view.lines;
    if (!view.note.isEmpty())
        lines.prepend(view.note);
    const QByteArray text = (view.summary + u'\n' + lines.join(u'\n') + u'\n').toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
    emit finished();
}

void ReminderDisplay::onActionInvoked(uint id, const QString& action)
{
    // The server's signals cover every client's notifications; only the current one, with a
    // nonzero id, is answered.
    if (id == 0 || id != notificationId)
        return;
    // The server closes a notification whose action was invoked; one that
    // keeps it is closed here, since its answer has been given.
    close();
    if (action == kDefaultAction || action == kOpenAction) {
        emit openEditorChosen();
    } else if (action == kLaterAction) {
        emit laterChosen();
    } else if (action == kNotTodayAction) {
        emit notTodayChosen();
    } else if (action == kShowAllAction) {
        // Show all opens the window with the last view and returns before the finished check,
        // since the window is then up.
        showWindow(current);
        return;
    }
    // After close, only an open window keeps the reminder up; without one, finished follows the
    // answer.
    if (!isUp())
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
