/*
 * Wraps a Linux timerfd on the realtime clock in a Qt socket notifier. armAt sets an absolute
 * expiry that is cancelled when the clock is set, and onReadable turns each read into fired or, on
 * ECANCELED, clockChanged. A logind PrepareForSleep(false) also emits clockChanged, so the owner
 * re-arms after a resume.
 */
#include "reminder/WallClock.h"

#include <QDBusConnection>
#include <QSocketNotifier>

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace kestrin {

WallClock::WallClock(QObject* parent) : QObject(parent)
{
    // A failed create leaves fd at -1; armAt and disarm then return at once and fired is never
    // emitted.
    fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd >= 0) {
        notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &WallClock::onReadable);
    }
    const bool sessionForTests = qgetenv("KESTRIN_REMINDER_LOGIND_BUS") == "session";
    QDBusConnection bus = sessionForTests ? QDBusConnection::sessionBus() : QDBusConnection::systemBus();
    if (bus.isConnected())
        bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                    SLOT(onPrepareForSleep(bool)));
}

WallClock::~WallClock()
{
    if (fd >= 0)
        ::close(fd);
}

std::int64_t WallClock::now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

void WallClock::armAt(std::int64_t secondsSince1970)
{
    if (fd < 0)
        return;
    itimerspec when{};
    // Never 0, which would disarm it: a moment passed goes off at once.
    when.it_value.tv_sec = static_cast<time_t>(std::max<std::int64_t>(secondsSince1970, 1));
    // A settime that fails with ECANCELED is passed on as a clock change rather than dropped.
    if (timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) != 0 && errno == ECANCELED)
        emit clockChanged();
}

void WallClock::disarm()
{
    if (fd < 0)
        return;
    const itimerspec never{};
    timerfd_settime(fd, 0, &never, nullptr);
}

void WallClock::onReadable()
{
    std::uint64_t expirations = 0;
    // A full read gives the 8-byte expiry count; ECANCELED means the clock was set while armed,
    // and any other failure, such as EAGAIN on this non-blocking fd, emits nothing.
    const ssize_t got = ::read(fd, &expirations, sizeof expirations);
    if (got < 0 && errno == ECANCELED)
        emit clockChanged();
    else if (got == static_cast<ssize_t>(sizeof expirations))
        emit fired();
}

void WallClock::onPrepareForSleep(bool sleeping)
{
    // Only the resume, sleeping false, is reported.
    if (!sleeping)
        emit clockChanged();
}

} // namespace kestrin
