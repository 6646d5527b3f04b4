/*
 * Builds the main editing window over a temporary data folder, with fake system answers, scripted
 * messages and fault-injecting file operations, and with help archives beside a fake executable.
 * The helpers write and read the data file as fixed-size records, show the window and wait for its
 * activation load, and read back list texts. whenModalShown polls for a modal window with a timer.
 * Pending timers go in a static list that the destructor empties, so no timer outlives its test.
 */
#include "support/EditorFixture.h"

#include "components/ListBox.h"
#include "platform/HelpArchiveWriter.h"
#include "store/BdayRecord.h"

#include <QApplication>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kestrin::test {

namespace {

LocaleDates withFormat(std::string shortDateFormat, std::string dateSeparator)
{
    LocaleDates dates;
    dates.shortDateFormat = std::move(shortDateFormat);
    dates.dateSeparator = std::move(dateSeparator);
    return dates;
}

} // namespace

EditorFixture::EditorFixture(QStringList arguments, std::string shortDateFormat,
                             std::string dateSeparator)
    : EditorFixture(withFormat(std::move(shortDateFormat), std::move(dateSeparator)), std::move(arguments))
{
}

EditorFixture::EditorFixture(const LocaleDates& dates, QStringList arguments)
{
    // The fake system's fields are filled in before the AppContext is created over them.
    system.documents = dir.folder();
    system.executable = dir.folder() + "app/kestrin-editor";
    // The archives go in the same "app/" folder as the fake executable path.
    writeHelpArchives(dir.folder() + "app/");
    system.dates = dates;
    context = std::make_unique<AppContext>(system, messages, files, std::move(arguments));
    // Created last because it takes the context.
    form = std::make_unique<TEditBdayForm>(*context);
}

void writeHelpArchives(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const std::string page = "<html><head><title>Kestrin</title></head><body>Help</body></html>";
    HelpArchiveWriter pages(KESTRIN_HELP_PASSWORD), pictures(KESTRIN_HELP_PASSWORD);
    pages.add("kestrin.html", std::vector<unsigned char>(page.begin(), page.end()));
    pictures.add("main.png", std::vector<unsigned char>{0x89, 'P', 'N', 'G'});
    // Each archive name is paired with its writer, and finish() gives that archive's complete
    // bytes.
    for (const auto& [name, writer] : {std::pair{"qvpgs.hgz", &pages}, std::pair{"qvimg.hgz", &pictures}}) {
        const std::vector<unsigned char> bytes = writer->finish();
        std::ofstream(folder + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

namespace {

// The actions still waiting for a modal window; a test's leftovers must not
// act on the next test's dialogs.
QList<QPointer<QTimer>>& pendingModalActions()
{
    static QList<QPointer<QTimer>> timers;
    return timers;
}

} // namespace

EditorFixture::~EditorFixture()
{
    // A QPointer is null once its timer has already been deleted, and deleting null does nothing,
    // so only live timers are removed.
    for (const QPointer<QTimer>& timer : pendingModalActions())
        delete timer.data();
    pendingModalActions().clear();
    // The window is destroyed here, before any member such as context or dir is torn down.
    form.reset();
}

void EditorFixture::writeEvents(const std::vector<Event>& events, std::int32_t warnDays)
{
    // Truncates, then writes each record's raw bytes back to back.
    std::ofstream out(context->where.DataFileName, std::ios::binary | std::ios::trunc);
    bool first = true;
    for (const Event& e : events) {
        TBdayRecord r;
        r.setName(e.name);
        r.setDate(DateSerial(e.date));
        r.setToggleOff(e.toggleOff);
        // Only the first record carries warnDays; every later one gets 0.
        r.setWarnDays(first ? warnDays : 0);
        first = false;
        out.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
    }
}

void EditorFixture::showAndActivate()
{
    // A message logged after this point also counts as activation having finished, for example
    // when loading fails.
    const std::size_t before = messages.log.size();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The activation's load runs queued, right after the activation.
    QTRY_VERIFY(form->lbName->count() > 0 || messages.log.size() > before || !form->isVisible());
}

std::vector<std::uint8_t> EditorFixture::fileBytes() const
{
    std::ifstream in(context->where.DataFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> EditorFixture::fileNames() const
{
    const auto bytes = fileBytes();
    std::vector<std::string> names;
    // A trailing partial record is skipped: 2.5 records' worth of bytes gives two names.
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        TBdayRecord r;
        std::copy(bytes.begin() + at, bytes.begin() + at + kRecordSize, r.bytes.begin());
        names.push_back(r.Name());
    }
    return names;
}

QStringList EditorFixture::listTexts(bool dateList) const
{
    const ListBox* list = dateList ? form->lbDate : form->lbName;
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->text(i);
    return texts;
}

void whenModalShown(const std::function<void(QWidget&)>& act, bool* seen)
{
    auto* timer = new QTimer(qApp);
    pendingModalActions().append(timer);
    // The tick count is shared by every copy of the lambda, so it survives across timeouts.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, act, seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            // deleteLater rather than delete, because this runs inside the timer's own timeout.
            timer->deleteLater();
            if (seen)
                *seen = true;
            act(*modal);
        } else if (++*ticks > 400) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

std::vector<Event> numberedEvents(int count)
{
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "Event %03d", i);
        // Zero-padded numbers keep names in numeric order, and days stop at 28, so every month is
        // valid: i=13 gives "Event 013" on 2003-02-14.
        events.push_back({name, {1990 + i % 30, 1 + i % 12, 1 + i % 28}});
    }
    return events;
}

} // namespace kestrin::test
