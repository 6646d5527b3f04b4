#include "forms/NameCheck.h"

#include "platform/Ansi.h"
#include "platform/MessageText.h"

#include <QCoreApplication>

#include <vector>

namespace kestrin {

bool ConfirmStorableName(Messages& messages, const std::string& name)
{
    const std::vector<std::string> lost = charactersOutsideAnsi(name);
    if (lost.empty())
        return true;
    std::string list;
    for (const std::string& character : lost)
        list += (list.empty() ? "" : "  ") + character;
    const std::string stored = ansiToUtf8(utf8ToAnsi(name));
    const QString text = QCoreApplication::translate("kestrin::NameCheck",
                                                     "The data file cannot hold these characters of the name "
                                                     "\"%1\":\r\n%2\r\n\r\nStore the name as \"%3\"?  "
                                                     "Choose No to change the name.");
    return messages.messageDialog(FillPlaceholders(text.toStdString(), {name, list, stored}), MsgIcon::Warning,
                                  MsgButtons::YesNoDefaultNo)
           == MsgAnswer::Yes;
}

} // namespace kestrin
