#pragma once

#include "components/ListTextList.h"
#include "forms/AppContext.h"
#include "forms/Exchange.h"
#include "forms/MessagePump.h"
#include "store/BdayRecord.h"

#include <QMainWindow>

#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QWindow;

namespace kestrin {

class DateEdit;
class ListBox;
class PromoPanel;

// The main editor window: every event in two linked lists (names, dates),
// an edit panel over the right half, the command buttons and the main menu.
// It keeps no event data of its own: it reads the store's events and runs
// the store's commands, each of which ends with SortRecs, which also
// rewrites the data file.
class TEditBdayForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TEditBdayForm(AppContext& context, QWidget* parent = nullptr);
    ~TEditBdayForm() override;

    // The client area; control places are relative to it (96 dpi pixels).
    QWidget* client() const { return Client; }

    // The controls, named as the window was designed.
    QPushButton* ByNameCMD;
    QPushButton* BuMonthCMD;
    QPushButton* ByYearCMD;
    QSplitter* Panel3;
    ListBox* lbName;
    ListBox* lbDate;
    PromoPanel* Panel1;
    QFrame* EditPanel;
    QCheckBox* Toggle;
    QLineEdit* edName;
    DateEdit* edDate;
    QLabel* lblFormat;
    QPushButton* PostCMD;
    QPushButton* EditAbortCMD;
    QFrame* Panel2;
    QPushButton* NewCMD;
    QPushButton* EditCMD;
    QPushButton* DeleteCMD;
    QPushButton* CloseCMD;

    // The main menu.
    QMenu* File1;
    QAction* BackupDataFile1;
    QAction* Exit1;
    QAction* ComingUp1;
    QAction* ImportEvents1;
    QAction* ExportEvents1;
    QMenu* Sort1;
    QAction* SortbyName1;
    QAction* SortbyDate1;
    QAction* SortbyMonth1;
    QAction* AscendingSort1;
    QAction* PrintList1;
    QAction* Configure1;
    QMenu* Help1;
    QAction* Contents1;
    QAction* WhereisMyDataFile1;
    QAction* About1;

    // The dialogs of the import and the export; tests replace them.
    ImportDialogRunner importDialog = RunImportDialog;
    ImportPreviewRunner importPreview = RunImportPreview;
    ExportDialogRunner exportDialog = RunExportDialog;

    // The event an add appends, kept between commands (at most 20 characters each).
    std::string NewName;
    std::string NewDate;

    // The handlers. Each is connected through RunGuarded; tests call them directly too.
    void FormCreate();
    void FormActivate();
    void lbNameClick();
    void lbDateClick();
    void NewCMDClick();
    void EditCMDClick();
    void PostCMDClick();
    void EditAbortCMDClick();
    void DeleteCMDClick();
    void CloseCMDClick();
    void Exit1Click();
    void Sort1Click();
    void SortbyName1Click();
    void SortbyDate1Click();
    void SortbyMonth1Click();
    void AscendingSort1Click();
    // Opens the configure dialog modally.
    void Configure1Click();
    // A second start asked for the configure dialog (--configure): it opens
    // over this window, unless a dialog the user has to answer first is open.
    void ConfigureRequested();
    // Opens the help contents page in the help window (also the F1 key).
    void Contents1Click();
    void PrintList1Click();
    void BackupDataFile1Click();
    // Opens the Coming Up window modally.
    void ComingUp1Click();
    void ImportEvents1Click();
    void ExportEvents1Click();
    void WhereisMyDataFile1Click();
    void About1Click();

    // Appends NewName / NewDate as a new event, the date read in typing (the
    // New command's shortened settings), and re-sorts.
    void AddRecord(const DateSettings& typing);
    // The captions of EditCMD and DeleteCMD from the selected event.
    void SetButtonCaptions();
    // The horizontal scroll extent of lbName: its widest name.
    void SetNameListExtent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Every change is written when it is made, so closing writes nothing;
    // only a change whose save failed is saved once more, and if that fails
    // too the user is asked before it is lost.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void connectHandlers();
    void focusWindowChanged(QWindow* now);
    void runSortCommand(SortCommand command);
    void selectBoth(int index);
    // The edit fields from the event selected in lbName, the date as it is
    // typed back (EditDateText) in typing; from then on the panel is for
    // that event.
    void fillEditFields(const DateSettings& typing);
    // The lists, order and caption step the store's commands re-sort with.
    SortedLists sortedLists();
    std::string selectedName() const;
    // The tooltip of the event in a row of either list: its date with the
    // year in full, the age it turns next and when, seen from today
    // ("12/17/1980: turns 46 in 4 days"); empty for a damaged date.
    QString eventToolTip(int row) const;
    // True while the edit panel shows the event selected now, as it was when
    // the panel was filled: the only event Save Changes may write.
    bool panelShowsSelectedEvent() const;

    AppContext& context;
    QWidget* Client;
    std::unique_ptr<ListTextList> names;
    std::unique_ptr<ListTextList> dates;
    bool centred = false;
    // Activation bookkeeping: FormActivate runs when this window gets the
    // focus for the first time, or back from another non-modal window of the
    // program; not back from a modal dialog or a message box.
    bool activatedOnce = false;
    bool lastFocusWasThis = false;
    bool lastFocusWasModal = false;
    bool loading = false;
    // Lets paints and timers run during a load, every 10 ms: a repaint per
    // record would cost far more than the records.
    MessagePump loadMessages{10};
    // The event the edit fields were last filled from: its place and its record.
    int panelIndex = -1;
    TBdayRecord panelRecord;
};

} // namespace kestrin
