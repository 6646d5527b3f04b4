#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace kestrin {

class ReminderWindow;

// Shows a reminder: as a desktop notification (org.freedesktop.Notifications)
// with the actions "Open Kestrin Editor" and "Not today"; where the bus has
// no notification server, or there is no session bus, in a small window of
// its own with the same two actions; and with no window system either, as
// lines on standard output. A reminder shown while the last one is still
// up replaces it.
class ReminderDisplay : public QObject {
    Q_OBJECT
public:
    explicit ReminderDisplay(QObject* parent = nullptr);
    ~ReminderDisplay() override;

    void show(const QString& summary, const QStringList& lines, bool critical);
    // Takes the reminder away, if it is still up.
    void close();

    // The icon and desktop entry a notification names.
    static constexpr const char* kDesktopEntry = "org.ardwell.KestrinEditor";

signals:
    void openEditorChosen();
    void notTodayChosen();
    // The reminder went away: closed, acted on or expired.
    void finished();

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    void notify(const QString& summary, const QStringList& lines, bool critical);
    void showWindow(const QString& summary, const QStringList& lines);
    void showOnStandardOutput(const QString& summary, const QStringList& lines);
    bool bodyTakesMarkup();

    uint notificationId = 0;  // the one up now, 0 for none
    bool signalsConnected = false;
    int markup = -1;          // whether the server reads markup in the body; -1 not asked yet
    QPointer<ReminderWindow> window;
};

} // namespace kestrin
