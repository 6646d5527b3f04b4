#pragma once

#include <QObject>

#include <cstdint>

class QSocketNotifier;

namespace kestrin {

// One timer on the wall clock: it goes off at a moment of the calendar
// (seconds since 1970), also when the computer slept through it, and says
// when the clock was set (by the user, or by the network's time) so that
// its owner can look at the day again. Linux's timerfd with
// TFD_TIMER_CANCEL_ON_SET; nothing wakes the program in between. Also the
// end of a suspend, from logind's PrepareForSleep on the system bus (or the
// bus KESTRIN_REMINDER_LOGIND_BUS=session names, for tests).
class WallClock : public QObject {
    Q_OBJECT
public:
    explicit WallClock(QObject* parent = nullptr);
    ~WallClock() override;

    // Goes off once at the moment given; an earlier arming is replaced.
    void armAt(std::int64_t secondsSince1970);
    void disarm();
    // The wall clock now, in seconds since 1970.
    static std::int64_t now();

signals:
    void fired();
    // The clock was set, or the computer woke from a suspend: the timer is
    // disarmed and its owner arms it again.
    void clockChanged();

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    void onReadable();

    int fd = -1;
    QSocketNotifier* notifier = nullptr;
};

} // namespace kestrin
