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
#include <QTimeZone>

#include <algorithm>
#include <sys/stat.h>

namespace kestrin {

using namespace std::chrono_literals;

namespace {

// The editor's save replaces a file in several steps: wait for the last.
constexpr auto kChangeDelay = 1500ms;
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

// A file as it is now: missing, or its inode, size and time of change.
std::string fingerprint(const std::string& path)
{
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) + ':'
           + std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
}

} // namespace

ReminderService::ReminderService(SystemInfo& system, FileOps& files, const Locations& where,
                                 std::chrono::milliseconds idleThreshold, QObject* parent)
    : QObject(parent), system(system), files(files), where(where),
      statePath(where.DataFolder + kStateFileName), idleThreshold(idleThreshold),
      optionsPath(where.DataFolder + kOptionsFileName)
{
    clock.start();
    state.day = system.today();
    idleTimer.setSingleShot(true);
    idleTimer.setTimerType(Qt::CoarseTimer);
    changeTimer.setSingleShot(true);
    changeTimer.setInterval(kChangeDelay);
    connect(&idleTimer, &QTimer::timeout, this, &ReminderService::pollIdle);
    connect(&wallClock, &WallClock::fired, this, &ReminderService::wallClockTick);
    connect(&wallClock, &WallClock::clockChanged, this, &ReminderService::wallClockTick);
    connect(&changeTimer, &QTimer::timeout, this, [this] {
        watchFolder();
        if (!filesChanged())
            return;
        checkDay();
        reload();
        present(Occasion::Change);
        armWallClock();
    });
    connect(&display, &ReminderDisplay::openEditorChosen, this, &ReminderService::openEditor);
    connect(&display, &ReminderDisplay::notTodayChosen, this, &ReminderService::notToday);
    connect(&display, &ReminderDisplay::laterChosen, this, &ReminderService::laterChosen);
    connect(&display, &ReminderDisplay::doneChosen, this, &ReminderService::doneChosen);
    connect(&display, &ReminderDisplay::finished, this, [this] {
        if (!daemon)
            emit finished(0);
    });
}

ReminderService::~ReminderService() = default;

void ReminderService::start()
{
    daemon = true;
    display.offerLater(true);
    state = StateForDay(LoadState(files, statePath), system.today());
    reload();
    present(Occasion::Startup);
    watchFolder();
    filesChanged();
    // A snooze or a time of day that passed while the program was not running.
    wallClockTick();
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
    options = ReadReminderOptions(files, optionsPath);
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
    state.timeShown = state.timeShown || stored->timeShown;
    state.shown.insert(stored->shown.begin(), stored->shown.end());
    state.done.insert(stored->done.begin(), stored->done.end());
}

void ReminderService::saveState()
{
    if (const int failure = SaveState(files, statePath, state); failure != 0)
        SayOnStandardError(tr("%1 could not be written: %2")
                               .arg(QString::fromStdString(statePath), QString::fromStdString(FileErrorText(failure))));
    // This program's own write is no change to follow.
    filesChanged();
}

bool ReminderService::filesChanged()
{
    std::vector<std::string> now;
    for (const std::string& path : {where.DataFileName, where.SettingsIniName, optionsPath, statePath})
        now.push_back(fingerprint(path));
    const bool changed = now != fingerprints;
    fingerprints = std::move(now);
    return changed;
}

void ReminderService::present(Occasion occasion)
{
    // Until the data file has been read, nothing is known to come up or not.
    if (!eventsRead)
        return;
    const std::optional<Reminder> reminder = ReminderFor(occasion, settings, due, state, warnDays, WallClock::now());
    if (!reminder) {
        // The one up takes the list as it is now.
        refresh();
        return;
    }
    show(*reminder);
    MarkShown(state, *reminder, occasion);
    saveState();
    updateIdlePolling();
}

void ReminderService::refresh()
{
    if (!daemon || !display.isUp() || display.shown().eventKeys.isEmpty())
        return;
    Reminder reminder;
    reminder.warnDays = warnDays;
    reminder.events = OpenEvents(due, state);
    if (reminder.events.empty() || state.notToday) {
        display.close();
        return;
    }
    show(reminder);
    MarkShown(state, reminder, Occasion::Change);
    saveState();
}

void ReminderService::show(const Reminder& reminder)
{
    const auto date = [this](CivilDate day) { return dateText(day).toStdString(); };
    ReminderView view;
    view.summary = Translated(ReminderSummary());
    view.lines = Translated(ReminderLines(reminder, date));
    for (const DueEvent& e : reminder.events) {
        view.eventLines << Translated(EventLine(e, date));
        view.eventKeys << QString::fromStdString(e.key);
    }
    view.critical = reminder.anyToday();
    view.sound = view.critical && options.sound;
    view.note = note;
    display.show(view);
}

void ReminderService::openEditor()
{
    QString why;
    if (StartEditor(&why)) {
        note.clear();
        display.close();
        return;
    }
    // Said where the user looks: in the reminder, shown again.
    note = why;
    ReminderView view = display.shown();
    view.note = note;
    display.show(view);
}

void ReminderService::laterChosen()
{
    if (!daemon)
        state = StateForDay(LoadState(files, statePath), system.today());
    state.snoozeUntil = WallClock::now() + std::int64_t(options.snoozeMinutes) * 60;
    saveState();
    display.close();
    updateIdlePolling();
    armWallClock();
}

void ReminderService::doneChosen(const QString& key)
{
    if (!daemon)
        state = StateForDay(LoadState(files, statePath), system.today());
    state.done.insert(key.toStdString());
    saveState();
    Reminder reminder;
    reminder.warnDays = warnDays;
    reminder.events = OpenEvents(due, state);
    if (reminder.events.empty())
        display.close();
    else
        show(reminder);
}

std::int64_t ReminderService::timeOfDayToday() const
{
    const QDateTime at(qdate(state.day), QTime(*options.timeOfDay / 60, *options.timeOfDay % 60));
    return at.toSecsSinceEpoch();
}

void ReminderService::wallClockTick()
{
    if (!daemon)
        return;
    checkDay();
    const std::int64_t now = WallClock::now();
    if (state.snoozeUntil > 0 && state.snoozeUntil <= now) {
        state.snoozeUntil = 0;
        saveState();
        present(Occasion::Snoozed);
    }
    if (options.timeOfDay && !state.timeShown && timeOfDayToday() <= now && state.snoozeUntil <= now) {
        present(Occasion::TimeOfDay);
        // Passed, whether anything was due then or not.
        state.timeShown = true;
        saveState();
    }
    updateIdlePolling();
    armWallClock();
}

void ReminderService::armWallClock()
{
    if (!daemon)
        return;
    // The next midnight, where a new day begins.
    std::int64_t next = QDateTime(qdate(state.day).addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    if (state.snoozeUntil > 0)
        next = std::min(next, state.snoozeUntil);
    if (options.timeOfDay && !state.timeShown)
        next = std::min(next, timeOfDayToday());
    wallClock.armAt(next);
}

QString ReminderService::dateText(CivilDate day) const
{
    return ShortDayText(QLocale::system(), qdate(day));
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
        if (daemon) {
            // One reminder, up or not: a new day opens it again with the whole list.
            present(Occasion::Change);
            armWallClock();
        }
    }
}

bool ReminderService::idleWanted() const
{
    return !idleUnavailable && !OpenEvents(due, state).empty() && !state.notToday
           && state.snoozeUntil <= WallClock::now() && settings.idle != IdleChoice::Never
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
