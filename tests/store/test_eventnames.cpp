// The names an address book's events are stored under: the birthday as the
// person's name, the other dates told apart by a marker that is never cut.
#include "store/EventNames.h"

#include <gtest/gtest.h>

using namespace kestrin;

TEST(ImportedEventName, TellsAPersonsDatesApartWithinTwentyCharacters)
{
    // One row per event: the person's name, the kind of event, its label, the stored name
    // expected, and whether the cut flag must be set.
    struct Case {
        const char* what;
        const char* person;
        EventKind kind;
        const char* label;
        const char* name;
        // Set only when the person's name or the label had to be shortened; trimming blanks alone
        // leaves it false.
        bool cut;
    };
    // A stored name is at most 20 characters. A birthday is the person's name alone. Other kinds
    // get a marker in brackets: the label if it is not blank, cut to at most 10 characters,
    // otherwise (ann.) for an anniversary and no marker for other events. The person's name is cut
    // on character boundaries to leave room for the whole marker. Blanks around the name or left
    // by a cut are trimmed, and a line break in a label becomes a blank.
    const Case cases[] = {
        {"a birthday", "Bob Tanaka", EventKind::Birthday, "", "Bob Tanaka", false},
        {"an anniversary", "Bob Tanaka", EventKind::Anniversary, "", "Bob Tanaka (ann.)", false},
        {"a labelled date", "Bob Tanaka", EventKind::Other, "Wedding", "Bob Tanaka (Wedding)", false},
        {"Apple's own label", "Bob Tanaka", EventKind::Other, "_$!<Other>!$_", "Bob Tanaka (Other)", false},
        {"a labelled anniversary", "Bob", EventKind::Anniversary, "Engaged", "Bob (Engaged)", false},
        {"a calendar's event has no marker", "Team day", EventKind::Other, "", "Team day", false},
        {"a birthday ignores a label", "Bob", EventKind::Birthday, "Wedding", "Bob", false},
        {"the name is cut, not the marker", "Maximilian Hohenberg", EventKind::Anniversary, "",
         "Maximilian Ho (ann.)", true},
        {"a birthday of exactly 20", "Maximilian Hohenberg", EventKind::Birthday, "", "Maximilian Hohenberg",
         false},
        {"a long label is cut to 10", "Åsa Lindqvist", EventKind::Other, "First day at Nordbyggen",
         "Åsa Lind (First day)", true},
        {"blanks left by the cut are trimmed", "Mr. John Q. Public, Sr.", EventKind::Birthday, "",
         "Mr. John Q. Public,", true},
        {"blanks before the marker are trimmed", "Anna-Mariann Bergström", EventKind::Anniversary, "",
         "Anna-Mariann (ann.)", true},
        {"blanks at both ends", " \t Bastille Day \xC2\xA0", EventKind::Other, "", "Bastille Day", false},
        {"a cut on a character boundary", "Ööööööööööööööööööö", EventKind::Anniversary, "",
         "Ööööööööööööö (ann.)", true},
        {"a label's line break", "Bob", EventKind::Other, "Wed\nding", "Bob (Wed ding)", false},
        {"a blank person is no name", " \t ", EventKind::Anniversary, "", "", false},
        {"a blank label is no label", "Bob", EventKind::Anniversary, "  ", "Bob (ann.)", false},
    };
    for (const Case& c : cases) {
        // Names the failing row in any failure reported below.
        SCOPED_TRACE(c.what);
        const ImportedName named = ImportedEventName(c.person, c.kind, c.label);
        EXPECT_EQ(named.name, c.name);
        EXPECT_EQ(named.cut, c.cut);
    }
}
