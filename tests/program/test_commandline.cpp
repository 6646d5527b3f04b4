/*
 * Tests how the editor's command line is read and what its commands without windows print.
 * ReadCommandLine turns the arguments into a CommandLine holding an exit status, output and error
 * texts, the arguments for the windows and the chosen command. ListUpcoming prints due events from
 * the data file, and RunBookCommand adds address books and updates the data file from them.
 * Fixtures build a temporary home with a documents folder and a fixed day, write the data file
 * record by record and read it back. QtOptions::Pending marks a list that still holds the window
 * system's options, Removed one without them.
 */
#include "forms/CommandLine.h"

#include "exchange/AddressBooks.h"
#include "forms/BookCommands.h"
#include "store/BdayRecord.h"
#include "store/DateTexts.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/TestFiles.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace kestrin;

namespace {

// The help text names the program through the application object.
QCoreApplication& application()
{
    // The statics make one application object for the whole test program and keep argc and argv
    // alive as long as it exists.
    static int argc = 1;
    static char name[] = "kestrin-editor";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The command line of the installed program with these arguments after its path.
CommandLine readArguments(QStringList arguments, QtOptions qtOptions)
{
    // ReadCommandLine takes the program's path as the first entry, as in a real argv.
    arguments.prepend(QStringLiteral("/usr/bin/kestrin-editor"));
    return ReadCommandLine(arguments, qtOptions);
}

struct Case {
    const char* what;
    QStringList arguments;  // after the program's path
    QtOptions qtOptions;
    // Empty where the line lets the program go on; 0 where it answered, and 2 where it refused.
    std::optional<int> exitStatus;
    QStringList passedOn;  // the arguments the windows get
};

} // namespace

TEST(ReadCommandLine, ConfigAndOtherArgumentsReachTheWindowsUnchanged)
{
    application();
    // A Qt option is taken without its value: after -platform or -style, the value is passed on to
    // the windows like any argument, and --reverse vanishes. After --, every word is an argument,
    // -h included. An unknown option sets status 2 but the remaining arguments are still
    // collected.
    const Case cases[] = {
        {"none", {}, QtOptions::Removed, std::nullopt, {}},
        {"Config", {"Config"}, QtOptions::Removed, std::nullopt, {"Config"}},
        {"other letter case is passed on as it is", {"config"}, QtOptions::Removed, std::nullopt, {"config"}},
        {"more arguments", {"Config", "more"}, QtOptions::Removed, std::nullopt, {"Config", "more"}},
        {"after --", {"--", "Config"}, QtOptions::Removed, std::nullopt, {"Config"}},
        {"an option after -- is an argument", {"--", "-h", "Config"}, QtOptions::Removed, std::nullopt,
         {"-h", "Config"}},
        {"Qt's options still there", {"-platform", "offscreen", "Config"}, QtOptions::Pending, std::nullopt,
         {"offscreen", "Config"}},
        {"unknown option", {"--bogus", "Config"}, QtOptions::Removed, 2, {"Config"}},
        // Refused before the window system is reached: without a display it
        // would end the program first.
        {"unknown option before Qt's are taken", {"--bogus"}, QtOptions::Pending, 2, {}},
        {"unknown option among Qt's", {"-style", "fusion", "--bogus"}, QtOptions::Pending, 2, {"fusion"}},
        {"Qt's options with two dashes", {"--platform", "offscreen", "--reverse"}, QtOptions::Pending, std::nullopt,
         {"offscreen"}},
        {"--configure", {"--configure"}, QtOptions::Pending, std::nullopt, {}},
        {"--configure and Config", {"--configure", "Config"}, QtOptions::Removed, std::nullopt, {"Config"}},
        {"unknown single-dash word", {"-Config"}, QtOptions::Removed, 2, {}},
        {"value on --version", {"--version=2"}, QtOptions::Removed, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine line = readArguments(c.arguments, c.qtOptions);
        EXPECT_EQ(line.exitStatus, c.exitStatus);
        EXPECT_EQ(line.arguments, c.passedOn);
    }
}

TEST(ReadCommandLine, ConfigureIsAskedOnlyByItsOption)
{
    application();
    // Each list is read both as Pending and as Removed, and the answer must not depend on which.
    const std::pair<QStringList, bool> cases[] = {
        {{"--configure"}, true},
        {{"Config"}, false},
        {{}, false},
        {{"-platform", "offscreen", "--configure"}, true},
    };
    for (const auto& [arguments, configure] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        for (const QtOptions qt : {QtOptions::Pending, QtOptions::Removed})
            EXPECT_EQ(readArguments(arguments, qt).configure, configure);
    }
}

TEST(ReadCommandLine, HelpAndVersionAreAnsweredAlsoAmongQtsOptions)
{
    application();
    SetApplicationIdentity();
    for (const QtOptions qt : {QtOptions::Pending, QtOptions::Removed}) {
        for (const char* option : {"--help", "-h", "-?"}) {
            SCOPED_TRACE(option);
            // -style is known to the window system but not to the program, and the help is still
            // answered with status 0.
            const CommandLine line = ReadCommandLine({"kestrin-editor", "-style", "fusion", option}, qt);
            EXPECT_EQ(line.exitStatus, 0) << "also beside an option unknown to the program";
            EXPECT_TRUE(line.output.startsWith("Usage: kestrin-editor [options] [Config]\n"
                                               "       kestrin-editor --upcoming [DAYS]\n"))
                << line.output.toStdString();
            EXPECT_TRUE(line.output.contains("--configure")) << line.output.toStdString();
            EXPECT_TRUE(line.output.contains("configure dialog")) << "explains the Config argument";
            EXPECT_TRUE(line.error.isEmpty());
        }
        for (const char* option : {"--version", "-v"}) {
            SCOPED_TRACE(option);
            const CommandLine line = ReadCommandLine({"kestrin-editor", option}, qt);
            EXPECT_EQ(line.exitStatus, 0);
            // The expected text is made by joining string literals with the KESTRIN_VERSION_TEXT
            // macro.
            EXPECT_EQ(line.output, "Kestrin Editor " KESTRIN_VERSION_TEXT "\n");
        }
    }
}

// The texts of the options and arguments are wrapped by the parser alone: a
// line of a text's column ends only where the next word would not fit in 80
// columns, never at a break written into the text.
TEST(ReadCommandLine, HelpTextsFillTheirColumn)
{
    application();
    SetApplicationIdentity();
    const QStringList lines = ReadCommandLine({"kestrin-editor", "--help"}, QtOptions::Removed)
                                  .output.split('\n');
    // Continued texts start at column 18. A line counts as continued only when both it and the
    // line before hold text.
    const QString indent(18, ' ');
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString& next = lines[i + 1];
        if (!next.startsWith(indent) || next.trimmed().isEmpty() || lines[i].trimmed().isEmpty())
            continue;  // not a continued text of the column
        const qsizetype firstWord = next.trimmed().indexOf(' ');
        const qsizetype wordLength = firstWord < 0 ? next.trimmed().size() : firstWord;
        // This sum is where the line would end with a space and the next word. A 70-character line
        // before a 9-character word gives 80 and passes; before a 5-character word it gives 76 and
        // fails, since that word would have fitted.
        EXPECT_GT(lines[i].size() + 1 + wordLength, 79)
            << "\"" << lines[i].toStdString() << "\" ends early before \"" << next.toStdString() << "\"";
    }
}

TEST(ReadCommandLine, UnknownOptionNamesItselfAndTheHelp)
{
    application();
    // Before the window system took its options they are still there: only
    // the one neither knows is named.
    const QStringList arguments[] = {{"/usr/bin/kestrin-editor", "--bogus"},
                                     {"/usr/bin/kestrin-editor", "-platform", "xcb", "--bogus"}};
    for (const QtOptions qt : {QtOptions::Pending, QtOptions::Removed}) {
        // Pending takes the list with -platform xcb, so the error must name only --bogus and not
        // the Qt option.
        const CommandLine line = ReadCommandLine(arguments[qt == QtOptions::Pending ? 1 : 0], qt);
        EXPECT_EQ(line.exitStatus, 2);
        EXPECT_TRUE(line.output.isEmpty());
        EXPECT_EQ(line.error, "kestrin-editor: Unknown option '--bogus'.\nTry 'kestrin-editor --help' for more information.\n");
    }
}

// The usage line names the program as a person types it, whatever path
// started it.
TEST(ReadCommandLine, HelpNamesTheProgramNotItsPath)
{
    application();
    const QString help = ReadCommandLine({"/opt/kestrin/bin/kestrin-editor", "--help"}, QtOptions::Removed).output;
    EXPECT_TRUE(help.startsWith("Usage: kestrin-editor [options] [Config]\n       kestrin-editor --upcoming [DAYS]\n"))
        << help.toStdString();
    EXPECT_FALSE(help.contains("/opt/kestrin")) << help.toStdString();
}

namespace {

struct UpcomingCase {
    const char* what;
    QStringList arguments;  // after the program's path
    QtOptions qtOptions;
    bool upcoming;
    std::optional<int> days;
    std::optional<int> exitStatus;
};

} // namespace

TEST(ReadCommandLine, UpcomingTakesTheDaysAfterTheOptions)
{
    application();
    // 36600 is the highest number accepted and 36601 is refused, and a number too large for any
    // integer is refused too. Leading zeros are read as decimal. Signs, blanks, fractions, empty
    // text and digits of other scripts are refused. With Qt's options still there, --upcoming is
    // refused, and --help after it still answers with status 0.
    const UpcomingCase cases[] = {
        {"no days: the days of warning", {"--upcoming"}, QtOptions::Removed, true, std::nullopt, std::nullopt},
        {"days", {"--upcoming", "30"}, QtOptions::Removed, true, 30, std::nullopt},
        {"days before the option", {"30", "--upcoming"}, QtOptions::Removed, true, 30, std::nullopt},
        {"today only", {"--upcoming", "0"}, QtOptions::Removed, true, 0, std::nullopt},
        {"the most", {"--upcoming", "36600"}, QtOptions::Removed, true, 36600, std::nullopt},
        {"leading zeros", {"--upcoming", "007"}, QtOptions::Removed, true, 7, std::nullopt},
        {"before Qt's options are taken", {"--upcoming", "7"}, QtOptions::Pending, true, 7, std::nullopt},
        {"Qt's options: no window to apply to", {"-platform", "offscreen", "--upcoming", "7"},
         QtOptions::Pending, false, std::nullopt, 2},
        {"an unknown option", {"--upcoming", "--bogus"}, QtOptions::Pending, false, std::nullopt, 2},
        {"too many", {"--upcoming", "36601"}, QtOptions::Removed, false, std::nullopt, 2},
        {"far too many", {"--upcoming", "99999999999999999999"}, QtOptions::Removed, false, std::nullopt, 2},
        {"not a number", {"--upcoming", "abc"}, QtOptions::Removed, false, std::nullopt, 2},
        {"a sign", {"--upcoming", "+5"}, QtOptions::Removed, false, std::nullopt, 2},
        {"negative", {"--upcoming", "-5"}, QtOptions::Pending, false, std::nullopt, 2},
        {"blank", {"--upcoming", " 5"}, QtOptions::Removed, false, std::nullopt, 2},
        {"empty", {"--upcoming", ""}, QtOptions::Removed, false, std::nullopt, 2},
        {"a fraction", {"--upcoming", "1.5"}, QtOptions::Removed, false, std::nullopt, 2},
        {"Arabic-Indic digits", {"--upcoming", "\u0663"}, QtOptions::Removed, false, std::nullopt, 2},
        {"two numbers", {"--upcoming", "5", "6"}, QtOptions::Removed, false, std::nullopt, 2},
        {"Config", {"--upcoming", "Config"}, QtOptions::Removed, false, std::nullopt, 2},
        {"a value on the option", {"--upcoming=5"}, QtOptions::Removed, false, std::nullopt, 2},
        {"help comes first", {"--upcoming", "--help"}, QtOptions::Removed, false, std::nullopt, 0},
    };
    for (const UpcomingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine line = readArguments(c.arguments, c.qtOptions);
        EXPECT_EQ(line.upcoming, c.upcoming);
        EXPECT_EQ(line.upcomingDays, c.days);
        EXPECT_EQ(line.exitStatus, c.exitStatus);
        // Every refusal prints nothing to standard output and ends standard error with the pointer
        // to the help.
        if (c.exitStatus == 2) {
            EXPECT_TRUE(line.output.isEmpty());
            EXPECT_TRUE(line.error.endsWith("\nTry 'kestrin-editor --help' for more information.\n"))
                << line.error.toStdString();
        }
    }
    // -1 and -36601 get the days message, not Unknown option, so a negative word after --upcoming
    // is read as its value.
    for (const char* days : {"abc", "-1", "-36601"}) {
        for (const QtOptions qt : {QtOptions::Pending, QtOptions::Removed}) {
            EXPECT_EQ(ReadCommandLine({"kestrin-editor", "--upcoming", days}, qt).error,
                      QStringLiteral("kestrin-editor: DAYS of --upcoming must be a whole number from 0 to 36600, "
                                     "not '%1'.\nTry 'kestrin-editor --help' for more information.\n")
                          .arg(days));
        }
    }
    const QString help = ReadCommandLine({"kestrin-editor", "--help"}, QtOptions::Removed).output;
    EXPECT_TRUE(help.contains("--upcoming")) << help.toStdString();
    EXPECT_TRUE(help.contains("DAYS")) << help.toStdString();
}

namespace {

// A home with a documents folder and, once events are written, the data file.
struct UpcomingHome {
    test::TempDir dir;
    test::FakeSystemInfo system;
    PosixFileOps files;

    UpcomingHome()
    {
        // The documents folder lies inside the temporary folder and the day is fixed, so results
        // depend neither on the machine nor on the clock.
        system.documents = dir.folder();
        system.day = {2026, 12, 12};
    }
    // The folder under documents where the data file is looked for; the error texts below name
    // this path.
    std::string dataFolder() const { return dir.folder() + "Ardwell/Kestrin/"; }
    void writeEvents(const std::vector<std::pair<std::string, CivilDate>>& events, std::int32_t warnDays)
    {
        std::filesystem::create_directories(dataFolder());
        std::ofstream out(dataFolder() + "KESTRIN32.DAT", std::ios::binary);
        for (const auto& [name, date] : events) {
            TBdayRecord r;
            r.setName(name);
            r.setDate(DateSerial(date));
            // Only the first record carries the days of warning, since tellp() is 0 only before
            // the first write.
            r.setWarnDays(out.tellp() == 0 ? warnDays : 0);
            // The records go back to back, each exactly kRecordSize bytes.
            out.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
        }
    }
    CommandLine list(std::optional<int> days) { return ListUpcoming(days, system, files, "kestrin-editor"); }
};

} // namespace

TEST(ListUpcoming, ListsTheDataFileOnTheDayGiven)
{
    UpcomingHome home;
    // On 2026-12-12 with 3 days of warning, Anna is due today and turns 46, and Zoë is 3 days away
    // and turns 26. Fay is 14 days away, turns 36 and shows only with 14. Each line gives days,
    // date, age and name, ordered by days.
    home.writeEvents({{"Fay", {1990, 12, 26}}, {"Anna", {1980, 12, 12}}, {"Zoë", {2000, 12, 15}},
                      {"Leap", {2000, 2, 29}}},
                     3);
    const CommandLine byWarnDays = home.list(std::nullopt);
    EXPECT_EQ(byWarnDays.exitStatus, 0);
    EXPECT_EQ(byWarnDays.output.toStdString(), "0\t1980-12-12\t46\tAnna\n3\t2000-12-15\t26\tZoë\n");
    EXPECT_TRUE(byWarnDays.error.isEmpty());
    EXPECT_EQ(home.list(14).output.toStdString(),
              "0\t1980-12-12\t46\tAnna\n3\t2000-12-15\t26\tZoë\n14\t1990-12-26\t36\tFay\n");
    // 2027 has no 29 February, so on 27 February Leap is 1 day away: the birthday falls on the
    // 28th, and Leap turns 27.
    home.system.day = {2027, 2, 27};
    EXPECT_EQ(home.list(1).output.toStdString(), "1\t2000-02-29\t27\tLeap\n");
    // No event falls on the day itself, so nothing is printed.
    EXPECT_EQ(home.list(0).output.toStdString(), "");
}

TEST(ListUpcoming, StoredDaysOfWarningBelowOneMeanFourteen)
{
    UpcomingHome home;
    // With 0 stored, 14 days apply: Fay, at 14 days, is listed, and Gus, at 15, is not.
    home.writeEvents({{"Fay", {1990, 12, 26}}, {"Gus", {1975, 12, 27}}}, 0);
    EXPECT_EQ(home.list(std::nullopt).output.toStdString(), "14\t1990-12-26\t36\tFay\n");
}

TEST(ListUpcoming, MissingDataFileListsNothingAndCreatesNothing)
{
    UpcomingHome home;
    const CommandLine line = home.list(365);
    EXPECT_EQ(line.exitStatus, 0);
    EXPECT_TRUE(line.output.isEmpty());
    EXPECT_TRUE(line.error.isEmpty());
    // Not even the data folder is made.
    EXPECT_TRUE(std::filesystem::is_empty(home.dir.path()));
}

TEST(ListUpcoming, UnreadableDataFileOrNoDocumentsFolderIsAnError)
{
    UpcomingHome home;
    // A folder under the data file's name makes the read fail with EISDIR, and the status is 1.
    std::filesystem::create_directories(home.dataFolder() + "KESTRIN32.DAT");
    const CommandLine line = home.list(std::nullopt);
    EXPECT_EQ(line.exitStatus, 1);
    EXPECT_TRUE(line.output.isEmpty());
    EXPECT_EQ(line.error.toStdString(), "kestrin-editor: the data file " + home.dataFolder()
                                            + "KESTRIN32.DAT could not be read: " + FileErrorText(EISDIR) + ".\n");

    // Without a documents folder there is no path to the data file at all, which is also status 1.
    home.system.documents.reset();
    const CommandLine nowhere = home.list(std::nullopt);
    EXPECT_EQ(nowhere.exitStatus, 1);
    EXPECT_TRUE(nowhere.output.isEmpty());
    EXPECT_EQ(nowhere.error.toStdString(),
              "kestrin-editor: the documents folder is not known, so the data file cannot be found.\n");
}

// Each refusal of the command line, word for word: the reason, then the way to the help.
TEST(ReadCommandLine, RefusalsSayWhatIsWrong)
{
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    // Every list is read as Pending. --bogus=3 is named without its value, and a single-dash word
    // is refused whole rather than letter by letter.
    const Case cases[] = {
        {{"--upcoming", "5", "6"}, "--upcoming takes one number of days, not '5 6'."},
        {{"--address-book-list", "--address-book-update"},
         "give one of --address-book-add, --address-book-list and --address-book-update."},
        {{"--dry-run"}, "give one of --address-book-add, --address-book-list and --address-book-update."},
        {{"--address-book-list", "--user", "ann"}, "--user goes with --address-book-add."},
        {{"--address-book-list", "--dry-run"}, "--dry-run goes with --address-book-update."},
        {{"--address-book-add", "/tmp", "--allow-empty"}, "--allow-empty goes with --address-book-update."},
        {{"--address-book-list", "extra"}, "unexpected argument 'extra'."},
        {{"--address-book-add", " "}, "--address-book-add needs a URL or a folder."},
        {{"--bogus"}, "Unknown option '--bogus'."},
        {{"-bogus"}, "Unknown option '-bogus'."},
        {{"--bogus=3", "--bogus"}, "Unknown option '--bogus'."},
        {{"-x"}, "Unknown option '-x'."},
        {{"--upcoming", "--bogus"}, "Unknown option '--bogus'."},
        {{"--address-book-list", "-bogus"}, "Unknown option '-bogus'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const CommandLine line = readArguments(c.arguments, QtOptions::Pending);
        EXPECT_EQ(line.exitStatus, 2);
        EXPECT_EQ(line.error.toStdString(), std::string("kestrin-editor: ") + c.reason
                                                + "\nTry 'kestrin-editor --help' for more information.\n");
    }
}

namespace {

// A home with a data file of one typed event and a folder of cards followed
// as an address book, updated with --address-book-update.
struct BookHome : UpcomingHome {
    // The folder name holds letters outside ASCII, so paths carrying them must reach the error
    // texts and the file of books intact.
    std::string cards = dir.folder() + "Kontakte Łódź/";

    BookHome()
    {
        // One typed event with 14 days of warning, then two cards: ann with a full date and nora
        // without a year. Adding the folder stores no event yet; the first update turns the cards
        // into events.
        writeEvents({{"Typed Here", {1960, 1, 1}}}, 14);
        std::filesystem::create_directories(cards);
        card("ann", "Ann Avery", "1980-03-04");
        card("nora", "Nora Year", "--0304");
        CommandLine add;
        add.book = BookCommand::Add;
        add.bookLocation = QString::fromStdString(cards);
        EXPECT_EQ(run(add, files).exitStatus, 0);
    }
    void card(const std::string& uid, const std::string& name, const std::string& bday)
    {
        std::ofstream(cards + uid + ".vcf", std::ios::binary)
            << "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" << uid << "\r\nFN:" << name << "\r\nBDAY:" << bday
            << "\r\nEND:VCARD\r\n";
    }
    CommandLine run(const CommandLine& line, FileOps& through)
    {
        application();
        // The last argument here always answers with no value.
        return RunBookCommand(line, system, through, QStringLiteral("kestrin-editor"),
                              [] { return std::optional<QString>(); });
    }
    CommandLine update(FileOps& through)
    {
        CommandLine line;
        line.book = BookCommand::Update;
        return run(line, through);
    }
    std::string booksPath() const { return dataFolder() + kAddressBooksFileName; }
    std::string bytesOf(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The two files an update writes, as bytes.
    std::string filesBytes() const { return bytesOf(dataFolder() + "KESTRIN32.DAT") + '\0' + bytesOf(booksPath()); }
    // Answered "Not this year" in the editor: the event named name is toggled off.
    void toggleOff(const std::string& name)
    {
        std::fstream file(dataFolder() + "KESTRIN32.DAT", std::ios::binary | std::ios::in | std::ios::out);
        TBdayRecord r;
        // Each pass seeks to the next record; the loop ends when a whole record can no longer be
        // read.
        for (std::streamoff at = 0; file.seekg(at) && file.read(reinterpret_cast<char*>(r.bytes.data()), kRecordSize);
             at += kRecordSize) {
            if (r.Name() != name)
                continue;
            r.setToggleOff(true);
            // The found record is written back at its own offset, so the rest of the file stays as
            // it was.
            file.seekp(at);
            file.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
            return;
        }
        ADD_FAILURE() << name << " is not in the data file";
    }
    // "name YYYY-MM-DD" of the data file's events, in its order.
    std::vector<std::string> events() const
    {
        std::ifstream in(dataFolder() + "KESTRIN32.DAT", std::ios::binary);
        std::vector<std::string> out;
        TBdayRecord r;
        while (in.read(reinterpret_cast<char*>(r.bytes.data()), kRecordSize))
            out.push_back(r.Name() + " " + IsoDate(CivilFromSerial(r.Date())));
        // Sorted as text, so the comparisons ignore the order of the records in the file.
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

// An update whose data file or file of books cannot be written says so in
// the command line's words, lists as added only what was stored, and leaves
// the two files agreeing: the next update neither adds a second event nor
// forgets the first.
TEST(BookCommandLine, AnUpdateThatCannotWriteSaysSoAndClaimsNothing)
{
    struct Case {
        const char* what;
        int failCreate;  // the files an update writes: the books (pending), the data file, the books again
        bool stored;
        std::string error;  // after "kestrin-editor: ", with BOOKS for the file of books
    };
    const std::string noSpace = FileErrorText(ENOSPC);
    // Cases 1 and 2 fail before the events are stored, so Ann is not claimed and the next update
    // adds her. Case 3 fails after the data file is written, so Ann is stored, and the next update
    // only brings the file of books up to date without adding her twice. Nora is skipped in every
    // run.
    const std::vector<Case> cases = {
        {"nothing fails", 0, true, ""},
        {"the file of books", 1, false,
         "The list of address books BOOKS could not be written: " + noSpace + ". Nothing was changed.\n"},
        {"the data file", 2, false, "The data file could not be written: " + noSpace + ". Nothing was changed.\n"},
        {"the file of books after the data file", 3, true,
         "The events were stored, but the list of address books BOOKS could not be written: " + noSpace
             + ". The next update brings it up to date.\n"},
    };
    const std::string skipped = "skipped\tNora Year\t--03-04\tskipped: the file gives no year\n";
    const std::string added = "added\tAnn Avery\t1980-03-04\tadded\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BookHome home;
        test::FaultyFileOps failing(home.files);
        failing.failCreate = c.failCreate;
        const CommandLine line = home.update(failing);
        std::string error = c.error.empty() ? "" : "kestrin-editor: " + c.error;
        // The BOOKS placeholder becomes the absolute path of the file of books.
        if (const auto at = error.find("BOOKS"); at != std::string::npos)
            error.replace(at, 5, home.booksPath());
        EXPECT_EQ(line.error.toStdString(), error);
        EXPECT_EQ(line.output.toStdString(), c.stored ? added + skipped : skipped);
        // Any write failure gives status 1; otherwise the status is 0.
        EXPECT_EQ(line.exitStatus, c.error.empty() ? 0 : 1);
        const std::vector<std::string> before = {"Typed Here 1960-01-01"};
        const std::vector<std::string> after = {"Ann Avery 1980-03-04", "Typed Here 1960-01-01"};
        EXPECT_EQ(home.events(), c.stored ? after : before);

        // Again with nothing failing, and once the card's birthday is corrected.
        const CommandLine again = home.update(home.files);
        EXPECT_EQ(again.exitStatus, 0) << again.error.toStdString();
        EXPECT_EQ(again.output.toStdString(), c.stored ? skipped : added + skipped);
        EXPECT_EQ(home.events(), after);
        // The date on Ann's card changes, so the update reports a changed event rather than a
        // second one.
        home.card("ann", "Ann Avery", "1980-03-14");
        EXPECT_EQ(home.update(home.files).output.toStdString(),
                  "changed\tAnn Avery\t1980-03-14\tchanged in the address book\n" + skipped);
        EXPECT_EQ(home.events(), (std::vector<std::string>{"Ann Avery 1980-03-14", "Typed Here 1960-01-01"}));
    }
}

// A folder emptied for a moment (a drive not mounted, a sync client's folder
// before its first sync), or one that lost more than half its cards at once,
// is not believed: nothing of it is removed, standard error says so and the
// status is 1, and when the cards come back their events are as they were,
// a ToggleOff with them. --allow-empty removes them.
TEST(BookCommandLine, AFolderThatLostMostOfItsCardsRemovesNothingUnlessAllowed)
{
    struct Case {
        const char* what;
        std::vector<std::string> left;  // the cards still there (dee: one without a date)
        std::string kept;               // the reason of the events left
        std::string error;              // after "kestrin-editor: ", with CARDS for the folder
    };
    // Each card left is one of ann, bob and cy, or dee, a card without a date. Losing 2 of 3
    // counts as more than half, and dee gives no event, so the second case lost 3 of 3.
    const std::vector<Case> cases = {
        {"emptied", {}, "kept: the address book has no cards now",
         "The address book CARDS has no cards now: its 3 events were not removed (--allow-empty removes them).\n"},
        {"only a card without a date left", {"dee"}, "kept: the address book lost more than half its cards at once",
         "The address book CARDS lost 3 of the 3 cards its events came from: their 3 events were not removed "
         "(--allow-empty removes them).\n"},
        {"two of three gone", {"ann"}, "kept: the address book lost more than half its cards at once",
         "The address book CARDS lost 2 of the 3 cards its events came from: their 2 events were not removed "
         "(--allow-empty removes them).\n"},
    };
    const std::vector<std::pair<std::string, std::string>> contacts = {
        {"ann", "Ann Avery\t1980-03-04"}, {"bob", "Bob Brook\t1975-11-30"}, {"cy", "Cy Dale\t1990-01-02"}};
    // Writes the card of uid with the name and date split at the tab of its fields.
    const auto put = [&contacts](BookHome& home, const std::string& uid) {
        for (const auto& [id, fields] : contacts) {
            if (id == uid)
                home.card(uid, fields.substr(0, fields.find('\t')), fields.substr(fields.find('\t') + 1));
        }
    };
    for (const Case& c : cases) {
        for (const bool allowed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (allowed ? ", allowed" : ""));
            BookHome home;
            // Nora goes and Bob and Cy arrive, so the folder holds three dated cards; with Typed
            // Here that makes four events.
            std::filesystem::remove(home.cards + "nora.vcf");
            put(home, "bob");
            put(home, "cy");
            ASSERT_EQ(home.update(home.files).exitStatus, 0);
            ASSERT_EQ(home.events().size(), 4u);
            // Bob is toggled off before the cards go, so before holds that toggle and the later
            // checks show it survived.
            home.toggleOff("Bob Brook");
            const std::string before = home.filesBytes();
            std::string removed, kept;
            // Starts at 1 for Typed Here, and each contact left adds one. dee is not among the
            // contacts, so a card without a date adds nothing.
            std::size_t remaining = 1;
            for (const auto& [uid, fields] : contacts) {
                if (std::find(c.left.begin(), c.left.end(), uid) != c.left.end()) {
                    ++remaining;
                    continue;
                }
                std::filesystem::remove(home.cards + uid + ".vcf");
                removed += "removed\t" + fields + "\tgone from the address book\n";
                kept += "skipped\t" + fields + '\t' + c.kept + '\n';
            }
            if (std::find(c.left.begin(), c.left.end(), "dee") != c.left.end())
                std::ofstream(home.cards + "dee.vcf", std::ios::binary)
                    << "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:dee\r\nFN:Dee Eve\r\nEND:VCARD\r\n";

            CommandLine line;
            line.book = BookCommand::Update;
            line.allowEmpty = allowed;
            const CommandLine update = home.run(line, home.files);
            // With --allow-empty the removals go through: one removed line for each missing card,
            // empty standard error and status 0.
            if (allowed) {
                EXPECT_EQ(update.output.toStdString(), removed);
                EXPECT_EQ(update.error.toStdString(), "");
                EXPECT_EQ(update.exitStatus, 0);
                EXPECT_EQ(home.events().size(), remaining);
                continue;
            }
            std::string error = "kestrin-editor: " + c.error;
            // The folder as it is followed: its absolute path, without the last slash.
            error.replace(error.find("CARDS"), 5, home.cards.substr(0, home.cards.size() - 1));
            EXPECT_EQ(update.output.toStdString(), kept);
            EXPECT_EQ(update.error.toStdString(), error);
            EXPECT_EQ(update.exitStatus, 1);
            // A refused update must write neither file.
            EXPECT_TRUE(home.filesBytes() == before) << "an update that kept every event wrote a file";

            // The cards come back: nothing to do, and Bob is still toggled off.
            std::filesystem::remove(home.cards + "dee.vcf");
            // Once all three cards are back, the update has nothing to do: output is empty and
            // both files match before byte for byte.
            for (const auto& [uid, fields] : contacts)
                put(home, uid);
            const CommandLine back = home.update(home.files);
            EXPECT_EQ(back.exitStatus, 0) << back.error.toStdString();
            EXPECT_EQ(back.output.toStdString(), "");
            EXPECT_TRUE(home.filesBytes() == before) << "the cards that came back changed a file";
        }
    }
}

// --dry-run prints what the update then does, line for line, also when two
// books hold the same contact (the second finds it stored by the first), and
// writes nothing. Each line names the contact as the card does, and says in
// its reason how the data file would hold the name.
TEST(BookCommandLine, ADryRunPrintsWhatTheUpdateDoes)
{
    BookHome home;
    // A second book holding ann again, a name starting with Ł and a name longer than 20
    // characters.
    const std::string other = home.dir.folder() + "Telefon/";
    std::filesystem::create_directories(other);
    const auto card = [&other](const std::string& uid, const std::string& name, const std::string& bday) {
        std::ofstream(other + uid + ".vcf", std::ios::binary)
            << "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" << uid << "\r\nFN:" << name << "\r\nBDAY:" << bday
            << "\r\nEND:VCARD\r\n";
    };
    card("ann", "Ann Avery", "1980-03-04");
    card("lucja", "Łucja Kowalska", "1990-05-06");
    card("max", "Maximilian Alexander von Hohenberg", "1970-01-02");
    CommandLine add;
    add.book = BookCommand::Add;
    add.bookLocation = QString::fromStdString(other);
    ASSERT_EQ(home.run(add, home.files).exitStatus, 0);
    const std::string dataPath = home.dataFolder() + "KESTRIN32.DAT";
    const std::string dataBefore = test::readText(dataPath), booksBefore = test::readText(home.booksPath());

    CommandLine dry;
    dry.book = BookCommand::Update;
    dry.dryRun = true;
    const CommandLine dryRun = home.run(dry, home.files);
    EXPECT_EQ(dryRun.exitStatus, 0) << dryRun.error.toStdString();
    EXPECT_EQ(dryRun.error.toStdString(), "");
    EXPECT_EQ(test::readText(dataPath), dataBefore);
    EXPECT_EQ(test::readText(home.booksPath()), booksBefore);

    const CommandLine real = home.update(home.files);
    EXPECT_EQ(real.exitStatus, 0) << real.error.toStdString();
    // The dry run's output must equal the real update's line for line. That includes the second
    // Ann, whom the first book added earlier in the same run.
    EXPECT_EQ(dryRun.output.toStdString(), real.output.toStdString());
    // The first book's lines come before the second's. "Maximilian Alexander" is the first 20
    // characters: 10 letters, a space and 9 more.
    const std::vector<std::string> lines = {
        "added\tAnn Avery\t1980-03-04\tadded\n",
        "skipped\tNora Year\t--03-04\tskipped: the file gives no year\n",
        "skipped\tAnn Avery\t1980-03-04\tskipped: the same name and date are stored already\n",
        "skipped\tŁucja Kowalska\t1990-05-06\tleft for the editor's Update Now: the name would be stored as "
        "\"?ucja Kowalska\"\n",
        "added\tMaximilian Alexander von Hohenberg\t1970-01-02\tadded with the name cut to 20 characters; stored as "
        "\"Maximilian Alexander\"\n",
    };
    std::string expected;
    for (const std::string& line : lines)
        expected += line;
    EXPECT_EQ(real.output.toStdString(), expected);
    // Ann is stored once, Łucja not at all, and Maximilian under the shortened name.
    EXPECT_EQ(home.events(), (std::vector<std::string>{"Ann Avery 1980-03-04", "Maximilian Alexander 1970-01-02",
                                                       "Typed Here 1960-01-01"}));
}
