/*
 * Builds the name of an event imported for a person: the trimmed person name, cut to leave room
 * for a parenthesized marker taken from the event's label or, for an anniversary without one,
 * "ann.". A birthday gets no marker. The result's cut flag tells whether the name or the label
 * lost characters.
 */
#include "store/EventNames.h"

#include "platform/Ansi.h"
#include "store/BdayRecord.h"

namespace kestrin {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kAnniversaryMarker = "ann.";

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is two bytes but one
// character.
std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// The label as a marker shows it: control characters as blanks, trimmed,
// at most kMaxLabelCharacters characters; cut tells whether it lost any.
std::string markerText(std::string_view label, bool& cut)
{
    std::string text(LabelText(label));
    // Control characters, tabs and newlines among them, become blanks first, so the trim below
    // removes them at the ends.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    const std::string_view whole = TrimNameBlanks(text);
    const std::string kept(TrimNameBlanks(cutCharacters(whole, kMaxLabelCharacters)));
    // whole is already trimmed, so kept is shorter only when cutting dropped characters.
    cut = kept.size() < whole.size();
    return kept;
}

} // namespace

std::string_view TrimNameBlanks(std::string_view text)
{
    // Each pass removes at most one blank, tab or no-break space from each end, and the loop
    // repeats until a pass removes nothing, so mixed runs of them all go.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
            trimmed = true;
        } else if (text.substr(0, kNoBreakSpace.size()) == kNoBreakSpace) {
            text.remove_prefix(kNoBreakSpace.size());
            trimmed = true;
        }
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            text.remove_suffix(1);
            trimmed = true;
        } else if (text.size() >= kNoBreakSpace.size()
                   && text.substr(text.size() - kNoBreakSpace.size()) == kNoBreakSpace) {
            text.remove_suffix(kNoBreakSpace.size());
            trimmed = true;
        }
    }
    return text;
}

std::string_view LabelText(std::string_view label)
{
    constexpr std::string_view open = "_$!<", close = ">!$_";
    // The wrapper is stripped only with something between its halves; "_$!<>!$_" alone is returned
    // as it stands.
    if (label.size() > open.size() + close.size() && label.substr(0, open.size()) == open
        && label.substr(label.size() - close.size()) == close)
        return label.substr(open.size(), label.size() - open.size() - close.size());
    return label;
}

ImportedName ImportedEventName(std::string_view personName, EventKind kind, std::string_view label)
{
    const std::string_view person = TrimNameBlanks(personName);
    if (person.empty())
        return {};
    std::string marker;
    bool labelCut = false;
    if (kind != EventKind::Birthday) {
        const std::string labelText = markerText(label, labelCut);
        if (!labelText.empty())
            marker = " (" + labelText + ")";
        else if (kind == EventKind::Anniversary)
            marker = " (" + std::string(kAnniversaryMarker) + ")";
    }
    // The marker's characters come off kMaxNameLength first, so only the person's name is cut and
    // the marker is appended whole.
    const std::size_t room = static_cast<std::size_t>(kMaxNameLength) - characterCount(marker);
    ImportedName out;
    out.name = std::string(TrimNameBlanks(cutCharacters(person, room)));
    // Compares byte sizes: any character lost to the cut, or to the trim after it, marks the name
    // as cut.
    out.cut = labelCut || out.name.size() < person.size();
    out.name += marker;
    return out;
}

} // namespace kestrin
