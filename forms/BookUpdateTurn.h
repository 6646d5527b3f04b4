#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace kestrin {

// Address-book updates run one at a time. An update plans its changes from
// the events as they are once its books are read; a second one planned while
// the first still reads or shows its preview finds the same changes, and
// applying both would store them twice. The editor keeps one turn for all of
// them (Update Now, a second start's update, the update at start-up).
class BookUpdateTurn {
public:
    // The running update holds the turn until its hold ends.
    class Hold {
    public:
        explicit Hold(BookUpdateTurn* turn = nullptr) : turn(turn) {}
        Hold(Hold&& other) noexcept : turn(std::exchange(other.turn, nullptr)) {}
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold();
        // False when another update held the turn.
        explicit operator bool() const { return turn != nullptr; }

    private:
        BookUpdateTurn* turn;
    };

    BookUpdateTurn() = default;
    BookUpdateTurn(const BookUpdateTurn&) = delete;
    BookUpdateTurn& operator=(const BookUpdateTurn&) = delete;

    // An update asked for by the user, shown in window. When another runs,
    // that one is brought to the front instead (its preview, or whatever it
    // asks, or the window it runs in) and the hold is empty.
    [[nodiscard]] Hold begin(QWidget* window);
    // When an update runs, brings it to the front and returns true.
    bool bringRunningToFront() const;
    // An update that was not asked for (the one at start-up): runs update
    // holding the turn, at once when no update runs, else once the running
    // one and those waiting before it have ended; not at all when window is
    // gone by then.
    void runInTurn(QWidget* window, std::function<void()> update);

private:
    void end();
    void runNextWaiting();

    bool running = false;
    QObject alive;  // what waits for the event loop ends with the turn
    QPointer<QWidget> shownIn;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> waiting;
};

} // namespace kestrin
