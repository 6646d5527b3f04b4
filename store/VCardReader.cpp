// vCard 2.1, 3.0 and 4.0 (RFC 2426, RFC 6350) as address books and phones
// write them: each card's birthday, anniversary and other dates become events
// named after the card.
#include "store/ContentLines.h"

#include "platform/Ansi.h"

#include <set>
#include <tuple>

namespace kestrin::interchange {

namespace {

// Apple's label of a dated field that is the anniversary.
constexpr std::string_view kAppleAnniversary = "_$!<Anniversary>!$_";

// The kind of event a card's property gives, or nothing for other properties.
std::optional<EventKind> dateKind(const std::string& name)
{
    if (name == "BDAY")
        return EventKind::Birthday;
    // RFC 6350's name and those address books used before it.
    if (name == "ANNIVERSARY" || name == "X-ANNIVERSARY" || name == "X-EVOLUTION-ANNIVERSARY"
        || name == "X-MS-ANNIVERSARY" || name == "X-KADDRESSBOOK-X-ANNIVERSARY")
        return EventKind::Anniversary;
    // Apple's dated fields: the anniversary, or any the user labelled.
    if (name == "X-ABDATE")
        return EventKind::Other;
    return std::nullopt;
}

// What one dated property of a card gives: a day, or why it gives none.
struct CardDate {
    int line = 0;
    EventKind kind = EventKind::Other;
    std::string group;
    std::optional<FileDate> date;
    std::string reason;
};

CardDate readDate(const ContentLine& property, EventKind kind)
{
    CardDate out{property.line, kind, property.group, std::nullopt, {}};
    const std::string value(TrimBlanks(DecodedValue(property)));
    out.date = ParseFileDate(value);
    const auto calendar = property.parameter("CALSCALE");
    if (calendar && !EqualNoCase(*calendar, "gregorian")) {
        out.date.reset();
        out.reason = "the date is of the " + Quote(*calendar) + " calendar";
    } else if (!out.date) {
        out.reason = Quote(value) + " is not a date";
    } else if (const auto omitted = property.parameter("X-APPLE-OMIT-YEAR");
               omitted && out.date->hasYear && *omitted == value.substr(0, 4)) {
        // Apple writes a birthday without a year in a year it names here (1604).
        out.date->hasYear = false;
        out.date->date.year = 0;
    }
    return out;
}

// "Given Family" from N (Family;Given;Additional;Prefix;Suffix), each part's
// several values joined by blanks.
std::string nameFromN(std::string_view value)
{
    const auto parts = SplitUnescaped(value, ';');
    std::string name;
    for (std::size_t index : {std::size_t{1}, std::size_t{0}}) {
        if (index >= parts.size())
            continue;
        for (std::string_view piece : SplitUnescaped(parts[index], ',')) {
            const std::string text = UnescapeText(TrimBlanks(piece));
            if (text.empty())
                continue;
            if (!name.empty())
                name += ' ';
            name += text;
        }
    }
    return name;
}

// One card while it is read. A card of many dated fields is bounded by the
// reader's limits, like a file of many cards.
class Card {
public:
    explicit Card(ResultCollector& result) : result(result) {}

    void take(const ContentLine& property)
    {
        if (property.name == "FN" && !fn)
            fn = UnescapeText(DecodedValue(property));
        else if (property.name == "N" && !n)
            n = nameFromN(DecodedValue(property));
        else if (property.name == "UID" && uid.empty())
            uid = std::string(TrimBlanks(DecodedValue(property)));
        else if (property.name == "ORG" && !org)
            org = UnescapeText(SplitUnescaped(DecodedValue(property), ';').front());
        else if (property.name == "X-ABLABEL" && !property.group.empty()
                 && anniversaryGroups.size() < kMaxImportedEvents
                 && UnescapeText(DecodedValue(property)) == kAppleAnniversary)
            anniversaryGroups.insert(UpperAscii(property.group));
        else if (const auto kind = dateKind(property.name))
            addDate(property, *kind);
    }

    // Hands the card's events and skipped dates to the result.
    void finish()
    {
        std::string name;
        for (const auto* candidate : {&fn, &n, &org}) {
            if (*candidate && !(*candidate)->empty()) {
                // Cut once here, not in each of the card's events.
                name = cutCharacters(**candidate, kMaxImportedNameCharacters);
                break;
            }
        }
        for (CardDate& d : dates) {
            if (d.kind == EventKind::Other && !d.group.empty()
                && anniversaryGroups.count(UpperAscii(d.group)))
                d.kind = EventKind::Anniversary;
            if (!d.date)
                result.skip(d.line, name, d.reason);
            else if (name.empty())
                result.skip(d.line, name, "the card has no name");
            else if (!result.add({name, d.date->date, d.date->hasYear, false, d.kind, d.line, uid}))
                return;
        }
        result.countSkipped(moreSkipped);
    }

private:
    void addDate(const ContentLine& property, EventKind kind)
    {
        if (TrimBlanks(property.value).empty())
            return;  // an empty field: the card has no such date
        CardDate d = readDate(property, kind);
        if (d.date) {
            // A card that gives the same day twice (ANNIVERSARY and an older
            // name for it) gives one event.
            const FileDate& f = *d.date;
            if (!seen.insert({f.hasYear ? f.date.year : 0, f.date.month, f.date.day}).second)
                return;
            if (!result.roomFor(seen.size(), d.line))
                return;
        } else if (unreadable == kMaxSkippedEntries) {
            ++moreSkipped;
            return;
        } else {
            ++unreadable;
        }
        dates.push_back(std::move(d));
    }

    ResultCollector& result;
    std::optional<std::string> fn, n, org;
    std::string uid;
    std::vector<CardDate> dates;
    std::set<std::tuple<int, int, int>> seen;
    std::size_t unreadable = 0;
    std::size_t moreSkipped = 0;
    std::set<std::string> anniversaryGroups;
};

} // namespace

ReadResult ReadVCard(std::string_view text)
{
    ResultCollector result;
    std::optional<Card> card;
    ReadComponents(text, {"VCARD", "card", "vCard"}, result,
                   {.begun = [&](const ComponentStack& open, const ContentLine&) {
                        if (open.depth() == 1)
                            card.emplace(result);
                    },
                    .ended = [&](const ComponentStack& open) {
                        if (open.depth() == 0 && card) {
                            card->finish();
                            card.reset();
                        }
                    },
                    // Deeper lie the cards of a vCard 2.1 AGENT: not this card's.
                    .property = [&](const ComponentStack& open, const ContentLine& property) {
                        if (open.depth() == 1 && card)
                            card->take(property);
                    }});
    return result.finish();
}

} // namespace kestrin::interchange
