#pragma once

#include <QElapsedTimer>

namespace kestrin {

// Lets the window system process pending messages (paints, timers; user
// input waits) from inside a long loop, at most once every interval: often
// enough that the window stays responsive while the loop runs, rarely enough
// that a loop of many short steps does not pay a repaint of the window per
// step. The first pass runs one interval after restart().
class MessagePump {
public:
    explicit MessagePump(int intervalMs) : intervalMs(intervalMs) {}

    // Starts a new loop.
    void restart() { clock.start(); }
    // Called at every step of the loop.
    void operator()();

private:
    int intervalMs;
    QElapsedTimer clock;
};

} // namespace kestrin
