/*
 * Finds an option as it was typed: each argument after the program's path, up to "--", is cut at
 * "=" and compared to name without its one or two dashes.
 */
#include "platform/qt/TypedOption.h"

namespace kestrin {

QString TypedOption(const QStringList& arguments, const QString& name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(u'-') || argument == QLatin1String("-"))
            continue;
        const QString typed = argument.section(u'=', 0, 0);
        const qsizetype dashes = typed.startsWith(QLatin1String("--")) ? 2 : 1;
        if (typed.mid(dashes) == name)
            return typed;
    }
    // If the option is not found, a one-letter name gets "-" and a longer name gets "--".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace kestrin
