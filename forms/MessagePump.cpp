/*
 * Processes pending events other than user input only after the interval since the last pass or
 * restart has expired.
 */
#include "forms/MessagePump.h"

#include <QCoreApplication>

namespace kestrin {

void MessagePump::operator()()
{
    if (clock.isValid() && !clock.hasExpired(intervalMs))
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    clock.start();
}

} // namespace kestrin
