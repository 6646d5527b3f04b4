#pragma once

#include "platform/MessageText.h"

#include <QCoreApplication>
#include <QString>

namespace kestrin {

// The message of the plain core in the user's language: its id translated in
// the "Messages" context (with its count, for the plural forms), the
// arguments put in. A message no translator knows, English among them when
// its translation is missing, reads as English gives it, a count of one
// included. Its further lines follow, each translated.
inline QString TranslatedMessage(const MessageText& message)
{
    // Qt puts the count in for %n, whether a translator knew the id or not.
    const QString pattern = QCoreApplication::translate("Messages", message.id, nullptr, message.count);
    QString text = pattern == QString::fromStdString(EnglishPattern({message.id, {}, message.count}))
                       ? QString::fromStdString(FillPlaceholders(EnglishPattern(message), message.args))
                       : QString::fromStdString(FillPlaceholders(pattern.toStdString(), message.args));
    for (const MessageText& line : message.lines)
        text += u'\n' + TranslatedMessage(line);
    return text;
}

} // namespace kestrin
