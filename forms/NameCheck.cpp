/*
 * Asks whether a name with characters the data file cannot hold may be stored as converted,
 * listing those characters two spaces apart; a name with none passes without a question.
 */
#include "forms/NameCheck.h"

#include "platform/Ansi.h"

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
    // Converting to ANSI and back gives the name exactly as it will be stored and read again.
    const std::string stored = ansiToUtf8(utf8ToAnsi(name));
    return messages.messageDialog("The data file cannot hold these characters of the name \"" + name
                                      + "\":\r\n" + list + "\r\n\r\nStore the name as \"" + stored
                                      + "\"?  Choose No to change the name.",
                                  MsgIcon::Warning, MsgButtons::YesNoDefaultNo)
           == MsgAnswer::Yes;
}

} // namespace kestrin
