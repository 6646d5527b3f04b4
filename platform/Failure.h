#pragma once

#include <stdexcept>
#include <string>

namespace kestrin {

// A failure that no routine of the program handles itself: it ends the window
// event handler in which it happens and reaches the general error report.
// The text is the one the user reads (UTF-8).
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kestrin
