#pragma once

#include "platform/Failure.h"
#include "platform/Messages.h"

#include <QObject>

#include <exception>
#include <utility>

namespace kestrin {

// Every window event handler runs through here: a failure that no handler
// caught ends the handler, is shown by the general error report, and the
// program goes on. Exceptions never cross Qt's event loop.
template <class Handler>
void RunGuarded(Messages& messages, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const Failure& failure) {
        if (const MessageText* message = failure.message())
            ReportError(messages, *message);
        else
            messages.errorReport(failure.what());
    } catch (const std::exception& failure) {
        messages.errorReport(failure.what());
    } catch (...) {
        ReportError(messages, {QT_TRANSLATE_NOOP("Messages", "Unknown failure"), {}});
    }
}

// A slot for QObject::connect(sender, signal, context, Guarded(messages, handler)):
// the signal's arguments are dropped and the handler runs through RunGuarded.
template <class Handler>
auto Guarded(Messages& messages, Handler handler)
{
    return [&messages, handler = std::move(handler)] { RunGuarded(messages, handler); };
}

// Connects signals to a window's handlers, each run through RunGuarded:
//   const GuardedHandlers on(this, messages);
//   on(OkButton, &QPushButton::clicked, &TForm::OkButtonClick);
template <class Window>
class GuardedHandlers {
public:
    GuardedHandlers(Window* window, Messages& messages) : window(window), messages(messages) {}

    // The guarded slot for handler, for a connect of the caller's own.
    auto slot(void (Window::*handler)()) const
    {
        return Guarded(messages, [window = window, handler] { (window->*handler)(); });
    }
    template <class Sender, class Signal>
    QMetaObject::Connection operator()(Sender* sender, Signal signal, void (Window::*handler)()) const
    {
        return QObject::connect(sender, signal, window, slot(handler));
    }

private:
    Window* window;
    Messages& messages;
};

} // namespace kestrin
