#include "forms/BookUpdateTurn.h"

#include "components/WindowFrame.h"

#include <QTimer>

namespace kestrin {

BookUpdateTurn::Hold::~Hold()
{
    if (turn)
        turn->end();
}

BookUpdateTurn::Hold BookUpdateTurn::begin(QWidget* window)
{
    if (bringRunningToFront())
        return Hold();
    running = true;
    shownIn = window;
    return Hold(this);
}

bool BookUpdateTurn::bringRunningToFront() const
{
    if (!running)
        return false;
    // Its preview or question, or a window in front of them that has to be
    // answered first, else the window it runs in.
    BringToFront(shownIn);
    return true;
}

void BookUpdateTurn::runInTurn(QWidget* window, std::function<void()> update)
{
    if (!window)
        return;
    if (running || !waiting.empty()) {
        waiting.emplace_back(window, std::move(update));
        return;
    }
    const Hold turn = begin(window);
    update();
}

void BookUpdateTurn::end()
{
    running = false;
    shownIn.clear();
    // From the event loop: the update that ends may be deep in a handler yet.
    if (!waiting.empty())
        QTimer::singleShot(0, &alive, [this] { runNextWaiting(); });
}

void BookUpdateTurn::runNextWaiting()
{
    while (!running && !waiting.empty()) {
        auto [window, update] = std::move(waiting.front());
        waiting.erase(waiting.begin());
        if (!window)
            continue;
        const Hold turn = begin(window);
        update();
    }
}

} // namespace kestrin
