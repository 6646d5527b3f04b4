#pragma once

#include "forms/AppContext.h"
#include "store/Anniversary.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kestrin {

// The Coming Up window: the events whose day comes round within the chosen
// number of days, soonest first, each with its name, its date in the short
// date format with the year in full, when it comes and the age it turns. It opens looking as far
// ahead as the days of warning; the list can be printed. It changes nothing.
class TComingUpForm : public QDialog {
    Q_OBJECT
public:
    TComingUpForm(AppContext& context, QWidget* parent = nullptr);

    QLabel* lblDays;
    QComboBox* cbDays;  // how many days ahead to look
    QTreeWidget* lvEvents;
    QLabel* lblSummary;  // how many events, or that none is coming up
    QPushButton* PrintCMD;
    QPushButton* CloseCMD;

    // The days looked ahead now.
    int lookAhead() const;
    // The list, as it is printed: one line per event, the name padded so
    // that the date ends at column 30 as in the main list's printout, then
    // the age and when; the summary line alone when nothing is coming up.
    std::vector<std::string> listLines() const;

    // The handlers, each run through the guard.
    void FormCreate();
    void cbDaysChange();
    void PrintCMDClick();
    void CloseCMDClick();

private:
    // Lists the events coming up within lookAhead() days of today.
    void fillList();

    AppContext& context;
    std::vector<UpcomingEvent> upcoming;
};

// The days the window offers to look ahead: the days of warning and 30,
// 90 and 365, in increasing order, each once.
std::vector<int> LookAheadChoices(int warnDays);

// "3 events within 14 days.", "1 event within 1 day.", and with none
// "Nothing is coming up within 14 days."
std::string ComingUpSummary(std::size_t events, int days);

} // namespace kestrin
