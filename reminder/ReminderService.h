#pragma once

#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "platform/SystemInfo.h"
#include "reminder/IdleTime.h"
#include "reminder/ReminderDisplay.h"
#include "reminder/WallClock.h"
#include "reminder/core/Reminders.h"
#include "store/Locations.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>
#include <vector>

class QFileSystemWatcher;

namespace kestrin {

// The reminder of one session: reads the data file and the show settings of
// the data folder (never writing them), shows the start-up reminder, asks
// the session for the user's idle time only as often as the threshold
// needs, follows the day, its time of day, a snooze and the editor's changes
// to the files with one timer on the wall clock, keeps one reminder up with
// the whole list of what is due and not answered, and keeps what it showed
// on which day in its own state file.
class ReminderService : public QObject {
    Q_OBJECT
public:
    ReminderService(SystemInfo& system, FileOps& files, const Locations& where,
                    std::chrono::milliseconds idleThreshold, QObject* parent = nullptr);
    ~ReminderService() override;

    // At login: the start-up reminder by "Show On Startup", then idle
    // reminders, the day and the files followed until the program ends.
    void start();
    // The start-up reminder once (Occasion::StartupNow for --now, which
    // passes "Never" over); finished() follows when it has gone, at once
    // when nothing is shown. Nothing is followed afterwards.
    void showNow(Occasion occasion);

signals:
    // The reminder of showNow() has gone: status 0, or 1 when the data file
    // could not be read.
    void finished(int status);

private:
    void reload();
    void mergeStoredState();
    void refresh();
    void laterChosen();
    void doneChosen(const QString& key);
    void openEditor();
    // The wall clock's moments: the next midnight, the time of day, the
    // snooze's end; reminds of any that has passed.
    void wallClockTick();
    void armWallClock();
    std::int64_t timeOfDayToday() const;
    // Whether the files of the folder changed since they were last looked
    // at, this program's own writes left aside.
    bool filesChanged();
    void saveState();
    void present(Occasion occasion);
    void checkDay();
    void pollIdle();
    // Reads the idle time, reminds at the start of a spell; the wait until
    // the next reading.
    std::chrono::milliseconds readIdle();
    bool idleWanted() const;
    void updateIdlePolling();
    void watchFolder();
    void notToday();
    // Shows reminder in the user's language, its dates in the user's locale.
    void show(const Reminder& reminder);
    QString dateText(CivilDate day) const;

    SystemInfo& system;
    FileOps& files;
    Locations where;
    std::string statePath;
    std::chrono::milliseconds idleThreshold;

    std::string optionsPath;
    ReminderOptions options;
    ReminderSettings settings;
    std::vector<DueEvent> due;
    int warnDays = 0;
    ReminderState state;
    bool loadFailureSaid = false;
    bool eventsRead = false;  // the data file was read at least once

    ReminderDisplay display;
    IdleTime idle;
    bool idleUnavailable = false;  // said once on standard error
    bool polling = false;
    bool inIdleSpell = false;
    std::chrono::milliseconds spellStart{0};  // on the monotonic clock
    QElapsedTimer clock;
    QTimer idleTimer;
    WallClock wallClock;
    QString note;  // what went wrong with the last answer, said in the reminder
    std::vector<std::string> fingerprints;
    QTimer changeTimer;  // gathers the several changes of one save
    QFileSystemWatcher* watcher = nullptr;
    bool daemon = false;
};

} // namespace kestrin
