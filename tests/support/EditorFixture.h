#pragma once

#include "forms/AppContext.h"
#include "forms/MainEdit.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrin::test {

// One event as a test writes it into the data file.
struct Event {
    std::string name;
    CivilDate date;
    bool toggleOff = false;
};

// Writes small help archives into folder, as an installation puts them
// beside the program: "kestrin.html" in qvpgs.hgz, "main.png" in qvimg.hgz.
void writeHelpArchives(const std::string& folder);

// A main window over a fresh data folder, with the fake messages answering.
// The program's folder holds the help archives.
// The window is created (FormCreate has run) but not shown.
struct EditorFixture {
    explicit EditorFixture(QStringList arguments = {}, std::string shortDateFormat = {},
                           std::string dateSeparator = "/");
    // The same with every date setting of a locale.
    EditorFixture(const LocaleDates& dates, QStringList arguments);
    ~EditorFixture();

    // Writes the data file: the events in this order, warnDays in the first.
    void writeEvents(const std::vector<Event>& events, std::int32_t warnDays = 14);
    // Shows the window and waits until its activation has loaded the lists.
    void showAndActivate();
    std::vector<std::uint8_t> fileBytes() const;
    // The events of the data file as name texts, in file order.
    std::vector<std::string> fileNames() const;
    QStringList listTexts(bool dateList) const;

    TempDir dir;
    FakeSystemInfo system;
    FakeMessages messages;
    FaultyFileOps files;  // the real file system until a test makes a step fail
    std::unique_ptr<AppContext> context;
    std::unique_ptr<TEditBdayForm> form;
};

// Runs act on the first modal window shown within two seconds
// (inside its exec); sets *seen when it ran.
void whenModalShown(const std::function<void(QWidget&)>& act, bool* seen = nullptr);

std::vector<Event> numberedEvents(int count);

} // namespace kestrin::test
