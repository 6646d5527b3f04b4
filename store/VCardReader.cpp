// vCard 2.1, 3.0 and 4.0 (RFC 2426, RFC 6350) as address books and phones
// write them: each card's birthday, anniversary and other dates become events
// named after the card.
#include "store/ContentLines.h"

#include "platform/Ansi.h"

#include <map>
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
    std::string text;  // the value, when it is no date
};

CardDate readDate(const ContentLine& property, EventKind kind)
{
    CardDate out{property.line, kind, property.group, std::nullopt, {}, {}};
    const std::string value(TrimBlanks(DecodedValue(property)));
    out.date = ParseFileDate(value);
    const auto calendar = property.parameter("CALSCALE");
    if (calendar && !EqualNoCase(*calendar, "gregorian")) {
        out.date.reset();
        out.text = value;
        out.reason = "the date is of the " + Quote(*calendar) + " calendar";
    } else if (!out.date) {
        out.reason = Quote(value) + " is not a date";
        out.text = value;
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

// The honorific prefixes (Mr., Dr.) and suffixes (Sr., PhD) a structured
// name (Family;Given;Additional;Prefix;Suffix) gives: a few of each, as
// many as a real name has.
constexpr std::size_t kMaxHonorifics = 8;

struct Honorifics {
    std::vector<std::string> prefixes, suffixes;
};

Honorifics honorificsFromN(std::string_view value)
{
    const auto parts = SplitUnescaped(value, ';');
    Honorifics out;
    for (std::size_t index : {std::size_t{3}, std::size_t{4}}) {
        if (index >= parts.size())
            continue;
        for (std::string_view piece : SplitUnescaped(parts[index], ',')) {
            std::string text = UnescapeText(TrimBlanks(piece));
            auto& kept = index == 3 ? out.prefixes : out.suffixes;
            if (!text.empty() && kept.size() < kMaxHonorifics)
                kept.push_back(std::move(text));
        }
    }
    return out;
}

bool isNameSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

std::string_view trimSeparators(std::string_view text)
{
    while (!text.empty() && isNameSeparator(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isNameSeparator(text.back()))
        text.remove_suffix(1);
    return text;
}

// The formatted name without the honorifics N gives at its start and end:
// "Mr. John Q. Public, Sr." is "John Q. Public". An honorific counts only as
// a whole word (followed or preceded by a blank or a comma); a name that
// would be nothing but honorifics stays whole.
std::string withoutHonorifics(const std::string& formatted, const Honorifics& honorifics)
{
    std::string_view name = TrimBlanks(formatted);
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (const std::string& p : honorifics.prefixes) {
            if (name.size() > p.size() && EqualNoCase(name.substr(0, p.size()), p)
                && isNameSeparator(name[p.size()])) {
                name = trimSeparators(name.substr(p.size()));
                dropped = true;
            }
        }
        for (const std::string& s : honorifics.suffixes) {
            if (name.size() > s.size() && EqualNoCase(name.substr(name.size() - s.size()), s)
                && isNameSeparator(name[name.size() - s.size() - 1])) {
                name = trimSeparators(name.substr(0, name.size() - s.size()));
                dropped = true;
            }
        }
    }
    return name.empty() ? std::string(TrimBlanks(formatted)) : std::string(name);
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
        else if (property.name == "N" && !n) {
            const std::string value = DecodedValue(property);
            n = nameFromN(value);
            honorifics = honorificsFromN(value);
        }
        else if (property.name == "UID" && uid.empty())
            uid = std::string(TrimBlanks(DecodedValue(property)));
        else if (property.name == "ORG" && !org)
            org = UnescapeText(SplitUnescaped(DecodedValue(property), ';').front());
        else if (property.name == "X-ABLABEL" && !property.group.empty()
                 && labels.size() < kMaxImportedEvents)
            labels.emplace(UpperAscii(property.group),
                           cutCharacters(UnescapeText(DecodedValue(property)), kMaxImportedLabelBytes / 4));
        else if (const auto kind = dateKind(property.name))
            addDate(property, *kind);
    }

    // Hands the card's events and skipped dates to the result.
    void finish()
    {
        std::string name;
        if (fn)
            fn = withoutHonorifics(*fn, honorifics);
        for (const auto* candidate : {&fn, &n, &org}) {
            if (*candidate && !TrimBlanks(**candidate).empty()) {
                // Cut once here, not in each of the card's events.
                name = cutCharacters(TrimBlanks(**candidate), kMaxImportedNameCharacters);
                break;
            }
        }
        for (CardDate& d : dates) {
            std::string label;
            if (d.kind == EventKind::Other) {
                // Apple's dated fields carry their label in the group's X-ABLabel.
                const auto found = labels.find(UpperAscii(d.group));
                if (d.group.empty() || found == labels.end())
                    label = "date";
                else if (found->second == kAppleAnniversary)
                    d.kind = EventKind::Anniversary;
                else
                    label = found->second;
            }
            if (!d.date)
                result.skipWithText(d.line, name, d.reason, d.text);
            else if (name.empty())
                result.skip(d.line, name, "the card has no name", *d.date);
            else if (!result.add({name, d.date->date, d.date->hasYear, false, d.kind, d.line, std::move(label), uid}))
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
    Honorifics honorifics;
    std::string uid;
    std::vector<CardDate> dates;
    std::set<std::tuple<int, int, int>> seen;
    std::size_t unreadable = 0;
    std::size_t moreSkipped = 0;
    std::map<std::string, std::string> labels;  // X-ABLabel by upper-case group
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

namespace kestrin {

CardIdentity IdentifyCards(std::string_view text)
{
    using namespace interchange;
    CardIdentity identity;
    ResultCollector ignored;
    ContentLineReader lines(text);
    int cards = 0;
    bool uidOfCard = false;  // the card begun last gave its UID
    bool uidsBefore = true;  // so did every card before it
    while (const std::optional<ContentLine> property = lines.next(ignored)) {
        if (property->name == "BEGIN" && EqualNoCase(TrimBlanks(property->value), "VCARD")) {
            uidsBefore = uidsBefore && (cards == 0 || uidOfCard);
            ++cards;
            uidOfCard = false;
        } else if (property->name == "UID" && !uidOfCard) {
            const std::string uid(TrimBlanks(DecodedValue(*property)));
            uidOfCard = !uid.empty();
            if (uidOfCard)
                identity.uids.push_back(uid);
        } else if (property->name == "FN" && identity.name.empty()) {
            identity.name = std::string(TrimBlanks(UnescapeText(DecodedValue(*property))));
        }
    }
    identity.everyUid = cards > 0 && uidsBefore && uidOfCard;
    return identity;
}

} // namespace kestrin
