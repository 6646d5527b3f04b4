#include "reminder/ReminderService.h"

#include "reminder/EditorLauncher.h"
#include "reminder/ReminderTexts.h"
#include "store/EventStore.h"
#include "store/Settings.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocale>

#include <algorithm>

namespace kestrin {

using namespace std::chrono_literals;

namespace {

// The editor's save replaces a file in several steps: wait for the last.
constexpr auto kChangeDelay = 1500ms;
// The day is looked at again at least this often, so that a resume from
// suspend or a changed clock is noticed without a timer that knew of it.
constexpr auto kLongestDayWait = std::chrono::milliseconds(std::chrono::hours(1));
// Idle time is never asked for more often than this, unless the threshold is shorter.
constexpr auto kShortestIdleWait = 30s;

std::chrono::milliseconds shortestIdleWait(std::chrono::milliseconds threshold)
{
    return std::max<std::chrono::milliseconds>(std::min<std::chrono::milliseconds>(kShortestIdleWait, threshold / 2), 100ms);
}

QDate qdate(CivilDate day)
{
    return QDate(day.year, day.month, day.day);
}

} // namespace

ReminderService::ReminderService(SystemInfo& system, FileOps& files, const Locations& where,
                                 std::chrono::milliseconds idleThreshold, QObject* parent)
    : QObject(parent), system(system), files(files), where(where),
      statePath(where.DataFolder + kStateFileName), idleThreshold(idleThreshold)
{
    clock.start();
    state.day = system.today();
    idleTimer.setSingleShot(true);
    idleTimer.setTimerType(Qt::CoarseTimer);
    dayTimer.setSingleShot(true);
    dayTimer.setTimerType(Qt::VeryCoarseTimer);
    changeTimer.setSingleShot(true);
    changeTimer.setInterval(kChangeDelay);
    connect(&idleTimer, &QTimer::timeout, this, &ReminderService::pollIdle);
    connect(&dayTimer, &QTimer::timeout, this, &ReminderService::checkDay);
    connect(&changeTimer, &QTimer::timeout, this, [this] {
        checkDay();
        reload();
        present(Occasion::Change);
        watchFolder();
    });
    connect(&display, &ReminderDisplay::openEditorChosen, this, [] { StartEditor(); });
    connect(&display, &ReminderDisplay::notTodayChosen, this, &ReminderService::notToday);
    connect(&display, &ReminderDisplay::finished, this, [this] {
        if (!daemon)
            emit finished(0);
    });
}

ReminderService::~ReminderService() = default;

void ReminderService::start()
{
    daemon = true;
    state = StateForDay(LoadState(files, statePath), system.today());
    reload();
    present(Occasion::Startup);
    watchFolder();
    scheduleDayCheck();
}

void ReminderService::showNow(Occasion occasion)
{
    state = StateForDay(LoadState(files, statePath), system.today());
    reload();
    if (!eventsRead) {
        // What could not be read is not "nothing comes up".
        QTimer::singleShot(0, this, [this] { emit finished(1); });
        return;
    }
    const std::optional<Reminder> reminder = ReminderFor(occasion, settings, due, state, warnDays);
    if (!reminder) {
        QTimer::singleShot(0, this, [this] { emit finished(0); });
        return;
    }
    show(*reminder);
}

void ReminderService::reload()
{
    const Settings shared(SettingsFile::Shared, where.SettingsIniName, {}, files);
    settings = ReadReminderSettings(shared);
    std::vector<DueEvent> read;
    int days = 0;
    if (const int failure = ReadDueEvents(files, where, state.day, read, days); failure != 0) {
        // The last list read stays; the next change of the folder tries again.
        if (!loadFailureSaid)
            SayOnStandardError(tr("the data file %1 could not be read: %2")
                                   .arg(QString::fromStdString(where.DataFileName),
                                        QString::fromStdString(RecordFile::failureText(failure))));
        loadFailureSaid = true;
    } else {
        loadFailureSaid = false;
        eventsRead = true;
        due = std::move(read);
        warnDays = days;
    }
    if (daemon)
        mergeStoredState();
    updateIdlePolling();
}

void ReminderService::mergeStoredState()
{
    // "Not today" may have been chosen in a reminder that --now showed.
    const std::optional<ReminderState> stored = LoadState(files, statePath);
    if (!stored || stored->day != state.day)
        return;
    state.notToday = state.notToday || stored->notToday;
    state.idleShown = state.idleShown || stored->idleShown;
    state.shown.insert(stored->shown.begin(), stored->shown.end());
}

void ReminderService::saveState()
{
    if (const int failure = SaveState(files, statePath, state); failure != 0)
        SayOnStandardError(tr("%1 could not be written: %2")
                               .arg(QString::fromStdString(statePath), QString::fromStdString(FileErrorText(failure))));
}

void ReminderService::present(Occasion occasion)
{
    // Until the data file has been read, nothing is known to come up or not.
    if (!eventsRead)
        return;
    const std::optional<Reminder> reminder = ReminderFor(occasion, settings, due, state, warnDays);
    if (!reminder)
        return;
    show(*reminder);
    MarkShown(state, *reminder, occasion);
    saveState();
    updateIdlePolling();
}

void ReminderService::show(const Reminder& reminder)
{
    const std::vector<ReminderText> lines =
        ReminderLines(reminder, [this](CivilDate day) { return dateText(day).toStdString(); });
    display.show(Translated(ReminderSummary()), Translated(lines), reminder.anyToday());
}

QString ReminderService::dateText(CivilDate day) const
{
    // The weekday, the day and the month's short name, in the order the
    // user's short date format puts day and month.
    const QLocale locale = QLocale::system();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = format.indexOf(u'd'), m = format.indexOf(u'M');
    const bool monthFirst = m >= 0 && d >= 0 && m < d;
    return locale.toString(qdate(day), monthFirst ? QStringLiteral("ddd MMM d") : QStringLiteral("ddd d MMM"));
}

void ReminderService::checkDay()
{
    const CivilDate today = system.today();
    if (today != state.day) {
        // A new day: nothing of it has been shown yet.
        state = StateForDay(LoadState(files, statePath), today);
        // A spell going on now counts as the day's first.
        inIdleSpell = false;
        reload();
        if (daemon)
            present(Occasion::Change);
    }
    if (daemon)
        scheduleDayCheck();
}

void ReminderService::scheduleDayCheck()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
    auto wait = std::chrono::milliseconds(now.msecsTo(midnight)) + 1s;
    dayTimer.start(std::clamp<std::chrono::milliseconds>(wait, 1s, kLongestDayWait));
}

bool ReminderService::idleWanted() const
{
    return !idleUnavailable && !due.empty() && !state.notToday && settings.idle != IdleChoice::Never
           && !(settings.idle == IdleChoice::OnceADay && state.idleShown);
}

void ReminderService::updateIdlePolling()
{
    // A poll under way schedules the next one itself.
    if (!daemon || polling)
        return;
    if (!idleWanted())
        idleTimer.stop();
    else if (!idleTimer.isActive())
        idleTimer.start(0ms);
}

void ReminderService::pollIdle()
{
    polling = true;
    const std::chrono::milliseconds next = readIdle();
    polling = false;
    if (idleWanted())
        idleTimer.start(next);
}

std::chrono::milliseconds ReminderService::readIdle()
{
    checkDay();
    if (!idleWanted())
        return 0ms;
    const std::optional<std::chrono::milliseconds> idleNow = idle.query();
    if (!idleNow) {
        idleUnavailable = true;
        SayOnStandardError(tr("the session does not say how long the user has been idle; reminders while idle are off"));
        return 0ms;
    }
    const auto now = std::chrono::milliseconds(clock.elapsed());
    const auto shortest = shortestIdleWait(idleThreshold);
    if (*idleNow < idleThreshold) {
        inIdleSpell = false;
        // The idle time cannot reach the threshold any sooner.
        return std::max(idleThreshold - *idleNow, shortest);
    }
    const auto start = now - *idleNow;
    // The same spell goes on while its start stays where it was (within the
    // slack of two readings); a later start means there was input in between.
    const bool newSpell = !inIdleSpell || start - spellStart > 2s;
    inIdleSpell = true;
    spellStart = start;
    if (newSpell)
        present(Occasion::IdleSpell);
    // Its end is seen at a later reading.
    return std::max(idleThreshold, shortest);
}

void ReminderService::watchFolder()
{
    if (!daemon)
        return;
    // The folder itself, since the editor replaces its files by rename;
    // while it does not exist yet, the nearest folder above it that does.
    QString folder = QDir::cleanPath(QString::fromStdString(where.DataFolder));
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath() && !folder.isEmpty())
        folder = QFileInfo(folder).path();
    QStringList wanted{folder};
    // A file rewritten in place (by a save that could not make a new file).
    for (const std::string& file : {where.DataFileName, where.SettingsIniName})
        if (QFileInfo(QString::fromStdString(file)).isFile())
            wanted << QString::fromStdString(file);
    if (!watcher) {
        watcher = new QFileSystemWatcher(this);
        auto changed = [this] {
            if (!changeTimer.isActive())
                changeTimer.start();
        };
        connect(watcher, &QFileSystemWatcher::directoryChanged, this, changed);
        connect(watcher, &QFileSystemWatcher::fileChanged, this, changed);
    }
    QStringList stale;
    for (const QString& path : watcher->directories() + watcher->files())
        if (!wanted.contains(path))
            stale << path;
    if (!stale.isEmpty())
        watcher->removePaths(stale);
    QStringList fresh;
    for (const QString& path : wanted)
        if (!watcher->directories().contains(path) && !watcher->files().contains(path))
            fresh << path;
    if (!fresh.isEmpty())
        watcher->addPaths(fresh);
}

void ReminderService::notToday()
{
    if (!daemon) {
        // --now shares the day's state file with a running reminder, which
        // reads it at its next change.
        state = StateForDay(LoadState(files, statePath), system.today());
    }
    state.notToday = true;
    saveState();
    display.close();
    updateIdlePolling();
}

} // namespace kestrin
