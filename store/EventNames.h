#pragma once

// The name an event read from an address book is stored under.
//
// A person's card gives several dated events (a birthday, an anniversary,
// dates the user labelled), and the data file keeps only a name of
// kMaxNameLength (20) characters and a date for each. So that the list does
// not show the same name twice, and the birthday keeps the plain name, every
// importer of address books (the file import and the address-book sync) names
// its events with ImportedEventName:
//
//   - the person's name, blanks (space, tab, no-break space) trimmed at both
//     ends;
//   - a birthday: that name alone, cut to 20 characters;
//   - an anniversary: the name and the marker " (ann.)", or " (<label>)" when
//     the address book labels the date;
//   - another date: the name and " (<label>)" when it has a label, else the
//     name alone (a calendar's or a spreadsheet's event);
//   - a label is cut to kMaxLabelCharacters characters and its control
//     characters become blanks, so a marker never takes more than 13 of the
//     20 characters;
//   - when the whole is longer than 20 characters, the person's name is cut
//     (on a character boundary, then its trailing blanks trimmed), never the
//     marker.
//
// Examples: "Bob Tanaka" birthday -> "Bob Tanaka"; anniversary -> "Bob Tanaka
// (ann.)"; "Maximilian Hohenberg" anniversary -> "Maximilian Ho (ann.)";
// labelled "Wedding" -> "Maximilian (Wedding)".
//
// Plain C++ on UTF-8 texts; the result is valid UTF-8 when the inputs are.

#include "store/Interchange.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrin {

// The characters of a date's label kept in a name.
constexpr std::size_t kMaxLabelCharacters = 10;

struct ImportedName {
    std::string name;  // at most kMaxNameLength characters; empty when the person's name is blank
    bool cut = false;  // true when the person's name or the label lost characters
};

// The stored name of an event of a person (see above). label is the date's
// label as the address book gives it (Apple's "_$!<Other>!$_" reads "Other",
// its anniversary label is the anniversary); empty when it gives none.
ImportedName ImportedEventName(std::string_view personName, EventKind kind, std::string_view label = {});

// The text without blanks (space, tab, no-break space) at either end.
std::string_view TrimNameBlanks(std::string_view text);

// An address book's label as a person reads it: Apple's built-in labels
// ("_$!<Other>!$_") without their wrapping; other labels as they are.
std::string_view LabelText(std::string_view label);

} // namespace kestrin
