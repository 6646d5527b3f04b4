#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// Names are stored as Windows-1252 bytes, the ANSI code page the data file
// has always used; the program itself works in UTF-8.

// Each character outside Windows-1252, and each byte that is not valid
// UTF-8, becomes "?".
std::string utf8ToAnsi(std::string_view utf8);
// The characters of a UTF-8 text that utf8ToAnsi turns into "?", each once,
// in the order they first appear (a "?" typed as such is not among them).
std::vector<std::string> charactersOutsideAnsi(std::string_view utf8);
// Every byte has a character; the five bytes Windows-1252 leaves undefined
// map to the control characters of the same number, so they survive a round trip.
std::string ansiToUtf8(std::string_view ansi);
// The first count characters (not bytes) of a UTF-8 text; an invalid byte
// counts as one character.
std::string cutCharacters(std::string_view utf8, std::size_t count);

} // namespace kestrin
