#pragma once

#include <QString>

#include <chrono>
#include <optional>

typedef struct _XDisplay Display;

namespace kestrin {

// How long the user has given no keyboard or mouse input, asked of the
// session in this order: org.freedesktop.ScreenSaver GetSessionIdleTime,
// org.gnome.Mutter.IdleMonitor GetIdletime and, on X11, the MIT-SCREEN-SAVER
// extension. The first source that answers is kept; when it stops answering
// the others are asked again.
class IdleTime {
public:
    IdleTime();
    ~IdleTime();
    IdleTime(const IdleTime&) = delete;
    IdleTime& operator=(const IdleTime&) = delete;

    // The idle time now; nothing when no source answers.
    std::optional<std::chrono::milliseconds> query();
    // The source that answered last ("org.freedesktop.ScreenSaver", ...).
    QString source() const;

private:
    enum class Source { Unknown, ScreenSaver, Mutter, XScreenSaver };
    std::optional<std::chrono::milliseconds> ask(Source source);
    std::optional<std::chrono::milliseconds> askX11();

    Source working = Source::Unknown;
    Display* display = nullptr;
    bool displayTried = false;
};

} // namespace kestrin
