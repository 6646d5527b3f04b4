/*
 * Asks the session for the user's idle time, either through D-Bus calls or through the X11
 * screen-saver extension, and remembers in working which source answered. query tries that source
 * first, then the others in a fixed order, and clears working when none answers. The X display is
 * opened once, on the first X11 ask, kept for later queries and closed in the destructor.
 */
#include "reminder/IdleTime.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdlib>

namespace kestrin {

namespace {

// A session that answers at all answers at once; one that hangs must not
// hold the reminder up for long.
constexpr int kCallTimeoutMs = 1000;

// A blocking call with no arguments. An unconnected bus, an error reply, a reply without exactly
// one argument, or one that is not an unsigned number all give nothing.
std::optional<std::chrono::milliseconds> askBus(const char* service, const char* path, const char* interface,
                                                const char* method)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    const QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(path),
                                                            QLatin1String(interface), QLatin1String(method));
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    bool ok = false;
    const qulonglong ms = reply.arguments().first().toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::chrono::milliseconds(static_cast<long long>(ms));
}

} // namespace

IdleTime::IdleTime() = default;

IdleTime::~IdleTime()
{
    if (display)
        XCloseDisplay(display);
}

std::optional<std::chrono::milliseconds> IdleTime::query()
{
    if (working != Source::Unknown) {
        if (auto idle = ask(working))
            return idle;
    }
    // The kept source that just failed is skipped so it is not asked twice in one query; for
    // example, with Mutter kept but silent, ScreenSaver and then XScreenSaver are tried.
    for (const Source source : {Source::ScreenSaver, Source::Mutter, Source::XScreenSaver}) {
        if (source == working)
            continue;
        if (auto idle = ask(source)) {
            working = source;
            return idle;
        }
    }
    // Nothing answered, so the next query starts the whole search again and source() is empty.
    working = Source::Unknown;
    return std::nullopt;
}

QString IdleTime::source() const
{
    switch (working) {
    case Source::ScreenSaver: return QStringLiteral("org.freedesktop.ScreenSaver");
    case Source::Mutter: return QStringLiteral("org.gnome.Mutter.IdleMonitor");
    case Source::XScreenSaver: return QStringLiteral("MIT-SCREEN-SAVER");
    case Source::Unknown: break;
    }
    return {};
}

std::optional<std::chrono::milliseconds> IdleTime::ask(Source source)
{
    switch (source) {
    case Source::ScreenSaver:
        return askBus("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                      "GetSessionIdleTime");
    case Source::Mutter:
        return askBus("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                      "org.gnome.Mutter.IdleMonitor", "GetIdletime");
    case Source::XScreenSaver:
        return askX11();
    case Source::Unknown: break;
    }
    return std::nullopt;
}

std::optional<std::chrono::milliseconds> IdleTime::askX11()
{
    // displayTried makes opening a one-time attempt: a failed open or a missing extension leaves
    // display null for good, so later X11 asks return nothing at once.
    if (!displayTried) {
        displayTried = true;
        // Only an X server the session names; a Wayland session without
        // Xwayland has none, and its idle time comes over the bus.
        const char* name = std::getenv("DISPLAY");
        if (name && *name)
            display = XOpenDisplay(name);
        int event = 0, error = 0;
        // A server without the extension is closed again, so the destructor and later asks see no
        // display.
        if (display && !XScreenSaverQueryExtension(display, &event, &error)) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }
    if (!display)
        return std::nullopt;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return std::nullopt;
    std::optional<std::chrono::milliseconds> idle;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        idle = std::chrono::milliseconds(info->idle);
    // The info struct is freed whether or not the query succeeded.
    XFree(info);
    return idle;
}

} // namespace kestrin
