#pragma once

#include "platform/MessageText.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace kestrin {

// A failure that no routine of the program handles itself: it ends the window
// event handler in which it happens and reaches the general error report.
// The text is the one the user reads (UTF-8); a failure made from a message
// is read in English in what() and shown in the user's language.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit Failure(MessageText message) : std::runtime_error(English(message)), said(std::move(message)) {}

    // The message it was made from; none for a failure made from a text.
    const MessageText* message() const { return said ? &*said : nullptr; }

private:
    std::optional<MessageText> said;
};

} // namespace kestrin
