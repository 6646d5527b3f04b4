#pragma once

#include "platform/Messages.h"
#include "store/DateTexts.h"

#include <optional>
#include <string>

namespace kestrin {

// A two-digit year is read into the current century, so a birthday typed as
// 12/17/80 would silently be stored 54 years ahead. When a typed text reads
// as a later year than today's, the user is asked which century is meant:
// Yes stores the day a century earlier, No the day as read, Cancel goes back
// to the field. The text to store (with the year in full after Yes, the text
// itself otherwise), or nothing for Cancel.
std::optional<std::string> ConfirmTypedCentury(Messages& messages, const std::string& text,
                                               const DateSettings& typing, CivilDate today);

} // namespace kestrin
