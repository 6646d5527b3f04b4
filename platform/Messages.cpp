#include "platform/Messages.h"

namespace kestrin {

std::string errorReportText(const std::string& failureText)
{
    if (!failureText.empty() && static_cast<unsigned char>(failureText.back()) > '.')
        return failureText + ".";
    return failureText;
}

} // namespace kestrin
