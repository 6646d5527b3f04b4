/*
 * Records each message call in log, in call order. Dialogs answer from the front of script; with
 * an empty script they answer Ok for Ok or OkCancel buttons and Yes for the rest.
 */
#include "support/FakeMessages.h"

namespace kestrin::test {

void FakeMessages::showMessage(const std::string& text)
{
    log.push_back({Kind::Simple, text});
}

MsgAnswer FakeMessages::messageDialog(const std::string& text, MsgIcon icon, MsgButtons buttons)
{
    log.push_back({Kind::Dialog, text, icon, buttons});
    if (!script.empty()) {
        MsgAnswer a = script.front();
        script.pop_front();
        return a;
    }
    // For example, YesNo buttons with nothing scripted return Yes.
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
}

void FakeMessages::errorReport(const std::string& text)
{
    log.push_back({Kind::ErrorReport, text, MsgIcon::Error});
}

std::vector<std::string> FakeMessages::texts() const
{
    std::vector<std::string> out;
    for (const auto& e : log)
        out.push_back(e.text);
    return out;
}

} // namespace kestrin::test
