#include "platform/MessageText.h"

#include "platform/Messages.h"

namespace kestrin {

std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string English(const MessageText& message)
{
    return FillPlaceholders(message.id, message.args);
}

void ShowMessage(Messages& messages, const MessageText& message)
{
    if (auto* translating = dynamic_cast<TranslatingMessages*>(&messages))
        translating->showMessage(message);
    else
        messages.showMessage(English(message));
}

} // namespace kestrin
