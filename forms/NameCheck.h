#pragma once

#include "platform/Messages.h"

#include <string>

namespace kestrin {

// The data file holds names in Windows-1252 only; any other character would
// be stored as "?". Before such a name is stored the user is told which
// characters those are and what the name would become, and chooses: Yes
// stores it that way, No goes back to change it. True when the name may be
// stored: it needs no replacement, or the user accepted it.
bool ConfirmStorableName(Messages& messages, const std::string& name);

} // namespace kestrin
