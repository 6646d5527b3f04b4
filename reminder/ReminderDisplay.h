#pragma once

#include "reminder/ReminderWindow.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class QDBusServiceWatcher;

namespace kestrin {

// Shows a reminder: as one desktop notification (org.freedesktop.Notifications)
// that never expires and is updated in place while it is up, with the answers
// "Open Kestrin Editor" (also the default action, a click on it), "Remind me
// later", "Not today" and "Show all..." where the server shows actions; where
// it does not, where the bus has no notification server, or there is no
// session bus, in a small window of its own with every answer; and with no
// window system either, as lines on standard output. The server's
// capabilities are asked once for each server that comes on the bus.
class ReminderDisplay : public QObject {
    Q_OBJECT
public:
    explicit ReminderDisplay(QObject* parent = nullptr);
    ~ReminderDisplay() override;

    // Shows view, or puts it in place of the one up now; a view the same as
    // the one up is not sent again.
    void show(const ReminderView& view);
    // Whether a reminder is up (its notification or its window).
    bool isUp() const;
    // The view shown last.
    const ReminderView& shown() const { return current; }
    // Takes the reminder away, if it is still up.
    void close();
    // Offer "Remind me later" (a reminder that goes on running can come back).
    void offerLater(bool offer) { laterOffered = offer; }

    // The icon and desktop entry a notification names.
    static constexpr const char* kDesktopEntry = "org.ardwell.KestrinEditor";

signals:
    void openEditorChosen();
    void notTodayChosen();
    void laterChosen();
    void doneChosen(const QString& key);
    // The reminder went away: closed, acted on or taken away by the server.
    void finished();

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    void notify(const ReminderView& view);
    void showWindow(const ReminderView& view);
    void showOnStandardOutput(const ReminderView& view);
    bool windowsPossible() const;
    // The server's capabilities, asked once for each server on the bus.
    const QStringList& capabilities();

    ReminderView current;
    uint notificationId = 0;  // the one up now, 0 for none
    // A Notify not answered yet: a view shown meanwhile waits for its id,
    // so that two never open side by side.
    bool notifyPending = false;
    std::optional<ReminderView> waiting;
    bool closeWhenAnswered = false;  // taken away while its Notify was on its way
    bool signalsConnected = false;
    bool laterOffered = false;
    std::optional<QStringList> serverCapabilities;
    QDBusServiceWatcher* serverWatcher = nullptr;
    QPointer<ReminderWindow> window;
};

} // namespace kestrin
