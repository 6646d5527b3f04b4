#include "exchange/BookContents.h"
#include "exchange/BookUpdate.h"
#include "store/DateTexts.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace kestrin::test {
namespace {

// A contact as a phone would keep it: one card of its own.
struct Contact {
    std::string uid;
    std::string name;
    std::string birthday;        // BDAY value, empty for none
    std::string anniversary;     // ANNIVERSARY value, empty for none
};

CardResource cardOf(const Contact& c)
{
    std::string text = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    if (!c.uid.empty())
        text += "UID:" + c.uid + "\r\n";
    text += "FN:" + c.name + "\r\n";
    if (!c.birthday.empty())
        text += "BDAY:" + c.birthday + "\r\n";
    if (!c.anniversary.empty())
        text += "ANNIVERSARY:" + c.anniversary + "\r\n";
    text += "END:VCARD\r\n";
    return {"/book/" + (c.uid.empty() ? c.name : c.uid) + ".vcf", text, {}};
}

// "name YYYY-MM-DD" of every event, sorted by name as the store sorts.
std::vector<std::string> eventsOf(const EventStore& store)
{
    std::vector<std::string> out;
    for (int i = 0; i < store.count(); ++i)
        out.push_back(store.record(i).Name() + " " + IsoDate(CivilFromSerial(store.record(i).Date())));
    std::sort(out.begin(), out.end());
    return out;
}

// An address book followed by a store: each update reads the contacts,
// plans and (when asked) applies.
struct Following : StoreFixture {
    FollowedBooks followed;
    int book = followed.add(BookKind::Folder, "/book", "").id;

    using StoreFixture::StoreFixture;

    UpdatePlan plan(const std::vector<Contact>& contacts)
    {
        std::vector<CardResource> cards;
        for (const Contact& c : contacts)
            cards.push_back(cardOf(c));
        const BookContents contents = ReadCardResources(cards);
        EXPECT_FALSE(contents.problem) << *contents.problem;
        return PlanUpdate(store, followed, book, contents.read);
    }
    int apply(const UpdatePlan& plan, Answers answers = Answers::Given)
    {
        return ApplyUpdate(store, followed, plan, SortedLists{names, dateList, 0, true, {}}, answers);
    }
    int update(const std::vector<Contact>& contacts) { return apply(plan(contacts)); }

    std::vector<std::string> events() const { return eventsOf(store); }
    int slotOf(const std::string& name) const
    {
        for (int i = 0; i < store.count(); ++i) {
            if (store.record(i).Name() == name)
                return i;
        }
        return -1;
    }
    // A change typed in the editor: name and date of the event called name.
    void editByHand(const std::string& name, const std::string& newName, CivilDate newDate)
    {
        store.ApplyChanges({{slotOf(name), newName, DateSerial(newDate), false}},
                           SortedLists{names, dateList, 0, true, {}});
    }
    void deleteByHand(const std::string& name)
    {
        store.ApplyChanges({{slotOf(name), {}, 0, true}}, SortedLists{names, dateList, 0, true, {}});
    }
};

std::vector<std::string> actions(const UpdatePlan& plan, bool withSkipped = true)
{
    std::vector<std::string> out;
    for (const UpdateEntry& e : plan.entries)
        if (withSkipped || e.action != UpdateAction::Skip)
            out.push_back(std::string(UpdateActionWord(e.action)) + " " + e.name);
    std::sort(out.begin(), out.end());
    return out;
}

const std::vector<Contact> kBook = {
    {"uid-ann", "Ann Avery", "1980-03-04", ""},
    {"uid-bob", "Bob Brook", "1975-11-30", "2001-06-09"},
};

TEST(BookUpdate, FirstUpdateAddsEveryDateAndASecondOneChangesNothing)
{
    Following f;
    const UpdatePlan first = f.plan(kBook);
    EXPECT_EQ(actions(first), (std::vector<std::string>{"added Ann Avery", "added Bob Brook", "added Bob Brook (ann.)"}));
    EXPECT_EQ(f.apply(first), 3);
    EXPECT_EQ(f.events(), (std::vector<std::string>{"Ann Avery 1980-03-04", "Bob Brook (ann.) 2001-06-09",
                                                    "Bob Brook 1975-11-30"}));
    EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
    EXPECT_EQ(f.followed.origins.size(), 3u);

    const std::string bytes = f.dataFileBytes();
    const UpdatePlan second = f.plan(kBook);
    EXPECT_FALSE(second.changesSomething());
    EXPECT_EQ(f.apply(second), 0);
    EXPECT_EQ(f.dataFileBytes(), bytes);
}

// What changes on the phone between two updates, and what the list holds after.
struct FollowUp {
    const char* what;
    std::vector<Contact> next;
    std::vector<std::string> actions;
    std::vector<std::string> events;
};

TEST(BookUpdate, ChangesInTheBookReachTheList)
{
    const std::vector<FollowUp> cases = {
        {"renamed", {{"uid-ann", "Ann Carter", "1980-03-04", ""}, kBook[1]},
         {"changed Ann Carter"},
         {"Ann Carter 1980-03-04", "Bob Brook (ann.) 2001-06-09", "Bob Brook 1975-11-30"}},
        {"birthday corrected", {{"uid-ann", "Ann Avery", "1981-03-04", ""}, kBook[1]},
         {"changed Ann Avery"},
         {"Ann Avery 1981-03-04", "Bob Brook (ann.) 2001-06-09", "Bob Brook 1975-11-30"}},
        {"contact deleted", {kBook[1]}, {"removed Ann Avery"}, {"Bob Brook (ann.) 2001-06-09", "Bob Brook 1975-11-30"}},
        {"anniversary cleared", {kBook[0], {"uid-bob", "Bob Brook", "1975-11-30", ""}},
         {"removed Bob Brook (ann.)"},
         {"Ann Avery 1980-03-04", "Bob Brook 1975-11-30"}},
        {"contact added", {kBook[0], kBook[1], {"uid-cy", "Cy Dale", "1990-01-02", ""}},
         {"added Cy Dale"},
         {"Ann Avery 1980-03-04", "Bob Brook (ann.) 2001-06-09", "Bob Brook 1975-11-30", "Cy Dale 1990-01-02"}},
    };
    for (const FollowUp& c : cases) {
        SCOPED_TRACE(c.what);
        Following f;
        f.update(kBook);
        const UpdatePlan plan = f.plan(c.next);
        EXPECT_EQ(actions(plan), c.actions);
        f.apply(plan);
        EXPECT_EQ(f.events(), c.events);
        EXPECT_EQ(f.dataFileBytes(), f.arrayBytes());
        EXPECT_FALSE(f.plan(c.next).changesSomething()) << "the update is remembered";
    }
}

TEST(BookUpdate, AnEventTheUserTypedIsNeverTouched)
{
    Following f({{"Ann Avery", {1980, 3, 4}}});
    const UpdatePlan plan = f.plan(kBook);
    EXPECT_EQ(actions(plan), (std::vector<std::string>{"added Bob Brook", "added Bob Brook (ann.)", "skipped Ann Avery"}));
    f.apply(plan);
    // Gone from the book: the event the user typed stays.
    f.update({kBook[1]});
    EXPECT_EQ(f.events(), (std::vector<std::string>{"Ann Avery 1980-03-04", "Bob Brook (ann.) 2001-06-09",
                                                    "Bob Brook 1975-11-30"}));
    // Changed in the book: still the user's.
    const UpdatePlan changed = f.plan({{"uid-ann", "Ann Avery", "1980-03-05", ""}, kBook[1]});
    EXPECT_EQ(actions(changed), (std::vector<std::string>{"added Ann Avery"}));
}

TEST(BookUpdate, AnEventEditedHereIsAConflictOnlyWhenTheBookChangesIt)
{
    for (bool take : {false, true}) {
        SCOPED_TRACE(take ? "the book's version taken" : "the user's version kept");
        Following f;
        f.update(kBook);
        f.editByHand("Ann Avery", "Ann Avery", {1980, 3, 14});
        EXPECT_FALSE(f.plan(kBook).changesSomething()) << "the book did not change: nothing to ask";

        const std::vector<Contact> next = {{"uid-ann", "Ann Avery", "1980-04-04", ""}, kBook[1]};
        UpdatePlan plan = f.plan(next);
        ASSERT_EQ(actions(plan), (std::vector<std::string>{"conflict Ann Avery"}));
        const UpdateEntry& conflict = plan.entries.front();
        EXPECT_FALSE(conflict.take) << "the user's version is kept unless the user ticks";
        EXPECT_EQ(conflict.storedDate, (CivilDate{1980, 3, 14}));
        plan.entries.front().take = take;
        f.apply(plan);
        EXPECT_EQ(f.events().front(), take ? "Ann Avery 1980-04-04" : "Ann Avery 1980-03-14");
        EXPECT_EQ(f.store.count(), 3) << "one event, never two";
        EXPECT_FALSE(f.plan(next).changesSomething()) << "the answer is remembered";
    }
}

// The command line asks nothing: a conflict keeps the user's version and
// stays open, so that each update shows it until the editor's asks.
TEST(BookUpdate, AConflictNotAskedStaysOpenForTheNextUpdate)
{
    Following f;
    f.update(kBook);
    f.editByHand("Ann Avery", "Ann Avery", {1980, 3, 14});
    const std::vector<Contact> next = {{"uid-ann", "Ann Avery", "1980-04-04", ""}, kBook[1]};
    const std::string bytes = f.dataFileBytes();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("command line run " + std::to_string(run));
        const UpdatePlan plan = f.plan(next);
        ASSERT_EQ(actions(plan), (std::vector<std::string>{"conflict Ann Avery"}));
        EXPECT_EQ(f.apply(plan, Answers::NotAsked), 0);
        EXPECT_EQ(f.dataFileBytes(), bytes);
        EXPECT_EQ(f.followed.origins.size(), 3u);
    }
    UpdatePlan asked = f.plan(next);
    ASSERT_EQ(actions(asked), (std::vector<std::string>{"conflict Ann Avery"}));
    asked.entries.front().take = true;
    f.apply(asked);
    EXPECT_EQ(f.events().front(), "Ann Avery 1980-04-04");
    EXPECT_EQ(f.store.count(), 3);
    EXPECT_FALSE(f.plan(next).changesSomething());
}

TEST(BookUpdate, AnEventDeletedHereStaysDeletedUntilTheBookChangesIt)
{
    Following f;
    f.update(kBook);
    f.deleteByHand("Ann Avery");
    EXPECT_FALSE(f.plan(kBook).changesSomething());

    UpdatePlan plan = f.plan({{"uid-ann", "Ann Avery", "1980-03-05", ""}, kBook[1]});
    ASSERT_EQ(actions(plan), (std::vector<std::string>{"conflict Ann Avery"}));
    EXPECT_EQ(plan.entries.front().record, -1);
    plan.entries.front().take = true;
    f.apply(plan);
    EXPECT_EQ(f.events().front(), "Ann Avery 1980-03-05");
}

TEST(BookUpdate, AnEventEditedHereStaysWhenItsContactIsDeleted)
{
    Following f;
    f.update(kBook);
    f.editByHand("Ann Avery", "Ann A.", {1980, 3, 4});
    const UpdatePlan plan = f.plan({kBook[1]});
    ASSERT_EQ(actions(plan), (std::vector<std::string>{"skipped Ann Avery"}));
    f.apply(plan);
    EXPECT_EQ(f.events().front(), "Ann A. 1980-03-04");
    EXPECT_EQ(f.followed.origins.size(), 2u) << "the memory of Ann's birthday is gone";
}

// A book that is not believed once emptied keeps every event gone from it
// and what is remembered of each, the one edited here too: when the cards
// come back, nothing is added beside the user's version, nothing changes.
TEST(BookUpdate, AnEmptiedBookNotBelievedKeepsWhatIsRememberedOfEveryEvent)
{
    Following f;
    f.update(kBook);
    f.editByHand("Ann Avery", "Ann A.", {1980, 3, 4});
    UpdatePlan emptied = f.plan({});
    ASSERT_EQ(ShrinkOf(emptied, 0), BookShrink::Emptied);
    EXPECT_EQ(actions(emptied, false), (std::vector<std::string>{"removed Bob Brook", "removed Bob Brook (ann.)"}));
    KeepGone(emptied, BookShrink::Emptied);
    EXPECT_FALSE(emptied.changesSomething());
    EXPECT_EQ(f.apply(emptied), 0);
    EXPECT_EQ(f.followed.origins.size(), 3u);

    const UpdatePlan back = f.plan(kBook);
    EXPECT_EQ(actions(back, false), std::vector<std::string>{});
    EXPECT_FALSE(back.changesSomething());
    EXPECT_EQ(f.events(),
              (std::vector<std::string>{"Ann A. 1980-03-04", "Bob Brook (ann.) 2001-06-09", "Bob Brook 1975-11-30"}));
}

TEST(BookUpdate, DatesTheDataFileCannotHoldAreSkippedWithTheImportsReasons)
{
    struct Case {
        Contact contact;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {{"u1", "No Year", "--0304", ""}, "no year"},
        {{"u3", "Not A Date", "sometime", ""}, "is not a date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact.name);
        Following f;
        const UpdatePlan plan = f.plan({c.contact});
        ASSERT_EQ(plan.entries.size(), 1u);
        EXPECT_EQ(plan.entries.front().action, UpdateAction::Skip);
        EXPECT_NE(plan.entries.front().reasonText().find(c.reason), std::string::npos) << plan.entries.front().reasonText();
        f.apply(plan);
        EXPECT_EQ(f.store.count(), 0);
    }
}

// A name with characters the data file cannot hold is asked about: stored
// with them replaced only when the user takes it; an answer is remembered,
// and the command line, which asks nothing, leaves the question open.
TEST(BookUpdate, NamesTheDataFileCannotHoldAreAskedAbout)
{
    const Contact lukasz{"uid-l", "Łukasz Nowak", "1985-07-01", ""};
    struct Case {
        const char* what;
        bool take;
        Answers answers;
        std::vector<std::string> stored;  // after the update
        bool askedAgain;                  // by the next update of the same book
    };
    const std::vector<Case> cases = {
        {"taken", true, Answers::Given, {"?ukasz Nowak 1985-07-01"}, false},
        {"declined", false, Answers::Given, {}, false},
        {"not asked (command line)", false, Answers::NotAsked, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Following f;
        UpdatePlan plan = f.plan({lukasz});
        ASSERT_EQ(actions(plan), (std::vector<std::string>{"added ?ukasz Nowak"}));
        const UpdateEntry& entry = plan.entries.front();
        EXPECT_TRUE(entry.ask);
        EXPECT_FALSE(entry.take);
        EXPECT_NE(entry.reasonText().find("cannot hold Ł"), std::string::npos) << entry.reasonText();
        plan.entries.front().take = c.take;
        f.apply(plan, c.answers);
        EXPECT_EQ(f.events(), c.stored);
        EXPECT_EQ(f.plan({lukasz}).changesSomething(), c.askedAgain);
    }
}

TEST(BookUpdate, AChangeToANameTheDataFileCannotHoldIsAskedAbout)
{
    const Contact before{"uid-l", "Lukasz Nowak", "1985-07-01", ""};
    const Contact after{"uid-l", "Łukasz Nowak", "1985-07-02", ""};
    for (const Answers answers : {Answers::Given, Answers::NotAsked}) {
        for (const bool take : {true, false}) {
            SCOPED_TRACE(std::string(answers == Answers::Given ? "asked, " : "not asked, ") + (take ? "taken" : "declined"));
            Following f;
            f.update({before});
            UpdatePlan plan = f.plan({after});
            ASSERT_EQ(actions(plan), (std::vector<std::string>{"changed ?ukasz Nowak"}));
            EXPECT_TRUE(plan.entries.front().ask);
            plan.entries.front().take = take;
            f.apply(plan, answers);
            const bool changed = take && answers == Answers::Given;
            EXPECT_EQ(f.events(), (std::vector<std::string>{changed ? "?ukasz Nowak 1985-07-02" : "Lukasz Nowak 1985-07-01"}));
            // Whatever the answer, the event still follows the book: it is
            // neither typed here now nor asked about twice.
            const UpdatePlan next = f.plan({after});
            EXPECT_EQ(next.changesSomething(), answers == Answers::NotAsked);
            const UpdatePlan gone = f.plan({});
            EXPECT_EQ(actions(gone), (std::vector<std::string>{changed ? "removed ?ukasz Nowak" : "removed Lukasz Nowak"}));
        }
    }
}

TEST(BookUpdate, AStoredEventStaysWhenItsDateNoLongerReads)
{
    Following f;
    f.update(kBook);
    const UpdatePlan plan = f.plan({{"uid-ann", "Ann Avery", "--0304", ""}, kBook[1]});
    ASSERT_EQ(actions(plan), (std::vector<std::string>{"skipped Ann Avery"}));
    f.apply(plan);
    EXPECT_EQ(f.events().front(), "Ann Avery 1980-03-04");
    // When the year comes back, the event follows the book again.
    const UpdatePlan back = f.plan({{"uid-ann", "Ann Avery", "1980-03-08", ""}, kBook[1]});
    EXPECT_EQ(actions(back), (std::vector<std::string>{"changed Ann Avery"}));
}

TEST(BookUpdate, AddsStopAtTheStoresLimitAndAreNotRemembered)
{
    std::vector<std::pair<std::string, CivilDate>> typed;
    for (int i = 0; i < kMaxEvents - 1; ++i)
        typed.push_back({"Typed " + std::to_string(i), CivilDate{1950 + i % 50, 1 + i % 12, 1 + i % 28}});
    Following f(typed);
    const UpdatePlan plan = f.plan(kBook);
    EXPECT_EQ(plan.count(UpdateAction::Add), 1);
    EXPECT_EQ(plan.count(UpdateAction::Skip), 2);
    f.apply(plan);
    EXPECT_EQ(f.store.count(), kMaxEvents);
    EXPECT_EQ(f.followed.origins.size(), 1u);
    // Room made: the skipped dates come in at the next update.
    f.deleteByHand("Typed 0");
    f.deleteByHand("Typed 1");
    EXPECT_EQ(f.plan(kBook).count(UpdateAction::Add), 2);
}

TEST(BookUpdate, CardsWithoutUidAreFollowedByTheirResource)
{
    Following f;
    f.update({{"", "Dee Eve", "1970-07-07", ""}});
    EXPECT_EQ(f.events(), (std::vector<std::string>{"Dee Eve 1970-07-07"}));
    const UpdatePlan plan = f.plan({{"", "Dee Eve", "1970-07-08", ""}});
    EXPECT_EQ(actions(plan), (std::vector<std::string>{"changed Dee Eve"}));
}

// A card that does not read is skipped with its line and why; the events
// that came from its contact stay, and so does their memory. When the card
// does not tell its contact (an empty file), nothing of the book is removed.
TEST(BookUpdate, ACardThatDoesNotReadIsSkippedAndItsEventsStay)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string skippedAs;  // the skipped row's name
        std::string reason;     // within the skipped row's reason
        bool contactKnown;      // Bob, deleted in the book meanwhile, is removed
    };
    const std::vector<Case> cases = {
        {"a truncated card", "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:uid-ann\r\nFN:Ann Avery\r\nBDAY:1980-03-05\r\n",
         "Ann Avery", "the card /book/uid-ann.vcf cannot be read: line ", true},
        {"an empty file", "", "/book/uid-ann.vcf", "the card /book/uid-ann.vcf cannot be read", false},
        {"a line without a colon", "BEGIN:VCARD\r\nno colon here\r\nUID:uid-ann\r\nEND:VCARD\r\n",
         "/book/uid-ann.vcf", "the card /book/uid-ann.vcf cannot be read: line 2: ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Following f;
        f.update(kBook);
        const Contact cy{"uid-cy", "Cy Dale", "1990-01-02", ""};
        const BookContents contents = ReadCardResources({{"/book/uid-ann.vcf", c.bytes, {}}, cardOf(cy)});
        ASSERT_FALSE(contents.problem) << *contents.problem;
        const UpdatePlan plan = PlanUpdate(f.store, f.followed, f.book, contents.read, contents.unread);
        std::vector<std::string> expected = {"added Cy Dale", "skipped Ann Avery", "skipped " + c.skippedAs};
        for (const char* bob : {"Bob Brook", "Bob Brook (ann.)"})
            expected.push_back((c.contactKnown ? "removed " : "skipped ") + std::string(bob));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(actions(plan), expected);
        const auto unread = std::find_if(plan.entries.begin(), plan.entries.end(), [&](const UpdateEntry& e) {
            return e.reasonText().find(c.reason) != std::string::npos;
        });
        ASSERT_NE(unread, plan.entries.end());
        EXPECT_EQ(unread->name, c.skippedAs);

        f.apply(plan);
        const std::vector<std::string> events = f.events();
        EXPECT_EQ(events.front(), "Ann Avery 1980-03-04");
        EXPECT_EQ(events.size(), c.contactKnown ? 2u : 4u);
        // Once the card reads again, nothing of Ann changes: her memory stayed.
        const UpdatePlan mended = f.plan({kBook[0], cy});
        const std::vector<std::string> bobGone = {"removed Bob Brook", "removed Bob Brook (ann.)"};
        EXPECT_EQ(actions(mended, false), c.contactKnown ? std::vector<std::string>{} : bobGone);
    }
}

TEST(FolderBook, ReadsTheRealWorldCardsAndFollowsAChangedFile)
{
    TempDir folder;
    for (const char* name : {"android-2.1.vcf", "apple-3.0.vcf", "rfc6350-4.0.vcf"})
        std::filesystem::copy_file(std::filesystem::path(KESTRIN_STORE_FIXTURES) / name, folder.path() / name);
    // Not a card file, and a folder: passed over.
    StoreFixture::writeBytes((folder.path() / "notes.txt").string(), "BEGIN:VCARD\r\n");
    std::filesystem::create_directory(folder.path() / "old.vcf");

    PosixFileOps files;
    Following f;
    const BookContents first = ReadFolderBook(files, folder.folder());
    ASSERT_FALSE(first.problem) << *first.problem;
    ASSERT_FALSE(first.read.events.empty());
    f.apply(PlanUpdate(f.store, f.followed, f.book, first.read));
    const int count = f.store.count();
    ASSERT_GT(count, 0);

    StoreFixture::writeBytes((folder.path() / "extra.vcf").string(),
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:extra-1\r\nFN:Extra Person\r\nBDAY:1999-09-09\r\nEND:VCARD\r\n");
    f.apply(PlanUpdate(f.store, f.followed, f.book, ReadFolderBook(files, folder.folder()).read));
    StoreFixture::writeBytes((folder.path() / "extra.vcf").string(),
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:extra-1\r\nFN:Extra Person\r\nBDAY:1999-10-09\r\nEND:VCARD\r\n");
    const UpdatePlan changed = PlanUpdate(f.store, f.followed, f.book, ReadFolderBook(files, folder.folder()).read);
    // The fixtures' cards without a year or with names the data file cannot
    // hold are listed as skipped each time.
    EXPECT_EQ(actions(changed, false), (std::vector<std::string>{"changed Extra Person"}));
    f.apply(changed);
    EXPECT_EQ(f.store.count(), count + 1);
    const std::vector<std::string> events = f.events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Extra Person 1999-10-09"), events.end());
}

TEST(FolderBook, AFolderThatCannotBeReadFailsWithItsReason)
{
    PosixFileOps files;
    TempDir folder;
    const BookContents missing = ReadFolderBook(files, folder.folder() + "gone/");
    ASSERT_TRUE(missing.problem);
    EXPECT_NE(missing.problem->find("the folder cannot be read"), std::string::npos) << *missing.problem;
}

// The program started again on the same data folder: the events as the data
// file holds them, the books as their file holds them, what an update left
// pending settled by the events.
struct NextRun {
    PosixFileOps files;
    FakeMessages messages;
    const Locations& where;
    DateSettings dates;
    EventStore store;
    VectorTextList names, dateList;
    FollowedBooks followed;

    explicit NextRun(const Locations& where) : where(where), store(messages, where, dates, RecordFile(files))
    {
        EXPECT_EQ(store.LoadForReading(), 0);
        EXPECT_EQ(LoadAddressBooks(files, booksPath(), followed), 0);
        SettlePending(followed, store);
    }
    std::string booksPath() const { return where.DataFolder + kAddressBooksFileName; }
    UpdateStep update(int book, const std::vector<Contact>& contacts)
    {
        std::vector<CardResource> cards;
        for (const Contact& c : contacts)
            cards.push_back(cardOf(c));
        const UpdatePlan plan = PlanUpdate(store, followed, book, ReadCardResources(cards).read);
        return StoreUpdate(store, followed, plan, SortedLists{names, dateList, 0, true, {}}, booksPath()).step;
    }
    std::vector<std::string> events() const { return eventsOf(store); }
    // The events the book's memory names, as events() writes them.
    std::vector<std::string> remembered() const
    {
        std::vector<std::string> out;
        for (const EventOrigin& o : followed.origins)
            out.push_back(o.storedName + " " + IsoDate(o.storedDate));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Every event of the book is stored once and remembered once: no duplicate,
// no event without its memory, no memory of an event never stored.
void expectAgree(const NextRun& run, const std::string& typed)
{
    std::vector<std::string> fromBook = run.events();
    std::erase(fromBook, typed);
    EXPECT_EQ(std::adjacent_find(fromBook.begin(), fromBook.end()), fromBook.end()) << "an event stored twice";
    EXPECT_EQ(run.remembered(), fromBook);
    EXPECT_TRUE(run.followed.pending.empty());
}

// What another program wrote to the file of books while the update read
// its book or showed its preview stays: a book added from the command line
// keeps its place and number.
TEST(BookUpdate, AnUpdateKeepsWhatOthersWroteToTheFileMeanwhile)
{
    Following f;
    const std::string path = f.where.DataFolder + kAddressBooksFileName;
    ASSERT_EQ(SaveAddressBooks(*f.ops, path, f.followed), 0);
    const UpdatePlan plan = f.plan(kBook);
    FollowedBooks meanwhile = f.followed;
    const int added = meanwhile.add(BookKind::Folder, "/added/meanwhile", "").id;
    ASSERT_EQ(SaveAddressBooks(*f.ops, path, meanwhile), 0);

    EXPECT_EQ(StoreUpdate(f.store, f.followed, plan, SortedLists{f.names, f.dateList, 0, true, {}}, path).step,
              UpdateStep::Stored);
    FollowedBooks read;
    ASSERT_EQ(LoadAddressBooks(*f.ops, path, read), 0);
    EXPECT_EQ(AddressBooksText(f.followed), AddressBooksText(read)) << "the update's copy is the file's";
    ASSERT_TRUE(read.find(added));
    EXPECT_EQ(read.books.size(), 2u);
    EXPECT_EQ(read.originsOf(f.book).size(), 3u);
    EXPECT_EQ(read.add(BookKind::Folder, "/next", "").id, added + 1);
}

// Whichever file step of an update fails (which leaves the files as a kill
// just before that step would: an update writes nothing after a failure),
// the data file and the file of books agree once the program starts again,
// whether it starts at once or the editor first saves its change after all;
// and a later change of the cards' dates changes the one event of each.
TEST(BookUpdate, TheTwoFilesAgreeWhicheverFileStepOfAnUpdateFails)
{
    const std::string typed = "Typed Here 1960-01-01";
    const std::vector<Contact> before = {{"uid-ann", "Ann Avery", "1980-03-04", ""}, {"uid-bob", "Bob Brook", "1975-11-30", ""}};
    // Ann's birthday corrected, Bob gone, Cy new.
    const std::vector<Contact> update = {{"uid-ann", "Ann Avery", "1980-03-14", ""}, {"uid-cy", "Cy Dale", "1990-01-02", ""}};
    const std::vector<Contact> later = {{"uid-ann", "Ann Avery", "1980-04-14", ""}, {"uid-cy", "Cy Dale", "1990-02-02", ""}};

    struct Following2 : Following {
        Following2() : Following({{"Typed Here", {1960, 1, 1}}})
        {
            EXPECT_EQ(SaveAddressBooks(*ops, booksPath(), followed), 0);
        }
        std::string booksPath() const { return where.DataFolder + kAddressBooksFileName; }
        StoredUpdate storeUpdate(const std::vector<Contact>& contacts)
        {
            return StoreUpdate(store, followed, plan(contacts), SortedLists{names, dateList, 0, true, {}}, booksPath());
        }
    };
    struct Step {
        const char* name;
        int FaultyFileOps::*fail;
        int FaultyFileOps::*done;
    };
    const std::vector<Step> steps = {
        {"create", &FaultyFileOps::failCreate, &FaultyFileOps::creates},
        {"append", &FaultyFileOps::failAppend, &FaultyFileOps::appends},
        {"sync", &FaultyFileOps::failSync, &FaultyFileOps::syncs},
        {"close", &FaultyFileOps::failClose, &FaultyFileOps::closes},
        {"rename", &FaultyFileOps::failRename, &FaultyFileOps::renames},
    };
    // How many of each step the update takes when nothing fails.
    std::map<std::string, int> taken;
    {
        Following2 clean;
        ASSERT_EQ(clean.storeUpdate(before).step, UpdateStep::Stored);
        std::map<std::string, int> start;
        for (const Step& step : steps)
            start[step.name] = (*clean.ops).*step.done;
        ASSERT_EQ(clean.storeUpdate(update).step, UpdateStep::Stored);
        for (const Step& step : steps)
            taken[step.name] = (*clean.ops).*step.done - start[step.name];
    }
    for (const Step& step : steps) {
        ASSERT_GT(taken[step.name], 0) << step.name;
        for (int n = 1; n <= taken[step.name]; ++n) {
            for (const bool editorGoesOn : {false, true}) {
                SCOPED_TRACE(std::string(step.name) + " " + std::to_string(n) + (editorGoesOn ? ", the editor saves later" : ""));
                Following2 f;
                ASSERT_EQ(f.storeUpdate(before).step, UpdateStep::Stored);
                (*f.ops).*step.fail = (*f.ops).*step.done + n;
                const StoredUpdate failed = f.storeUpdate(update);
                EXPECT_NE(failed.step, UpdateStep::Stored) << "the failure is told";
                EXPECT_NE(failed.code, 0);
                if (editorGoesOn) {
                    if (f.store.HasUnsavedChange())
                        f.store.SaveFile();  // the user's next change, once the disk has room
                    EXPECT_FALSE(f.store.HasUnsavedChange());
                }

                NextRun next(f.where);
                expectAgree(next, typed);
                const bool stored = failed.step == UpdateStep::BooksNotSettled || (editorGoesOn && failed.step == UpdateStep::DataNotWritten);
                EXPECT_EQ(next.events(), stored ? (std::vector<std::string>{"Ann Avery 1980-03-14", "Cy Dale 1990-01-02", typed})
                                                : (std::vector<std::string>{"Ann Avery 1980-03-04", "Bob Brook 1975-11-30", typed}));
                ASSERT_EQ(next.update(f.book, later), UpdateStep::Stored);

                NextRun last(f.where);
                expectAgree(last, typed);
                EXPECT_EQ(last.events(), (std::vector<std::string>{"Ann Avery 1980-04-14", "Cy Dale 1990-02-02", typed}));
            }
        }
    }
}

} // namespace
} // namespace kestrin::test
