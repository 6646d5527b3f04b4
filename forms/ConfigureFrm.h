#pragma once

#include <QDialog>
#include <QMargins>
#include <QSize>

#include <cstdint>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace kestrin {

struct AppContext;
class TGradPanel;
class TRadioGroup;
class TSpinEdit;

// The configure dialog: the days of warning (stored in the first record of
// the data file) and the two show settings (stored in the settings file) that
// the companion reminder program acts on. Created for one opening, shown
// modally and destroyed; every opening starts from the current WarnDays and
// re-reads both show settings from the settings file.
//
// Accept saves and closes; Cancel, File > Exit and the close box save
// nothing. A settings file that cannot be written reaches the error report
// and leaves the dialog open.
class TConfigureForm : public QDialog {
    Q_OBJECT
public:
    // The dialog takes the main window's outer size for its own: its client
    // size with mainFrame around it. Should the main window's frame not be
    // known (mainFrame null), the dialog's own frame stands in for it.
    TConfigureForm(AppContext& app, QSize mainClientSize, QMargins mainFrame = {}, QWidget* owner = nullptr);
    ~TConfigureForm() override;

    // WarnDays as it was when this dialog was created.
    std::int32_t WarnDaysOnOpen = 0;

    // The controls, reachable so tests can drive them as a user would.
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* Exit1;
    QMenu* Help1;
    // Help Contents opens the help window (HelpContents1Click); the other two
    // open the data location and about dialogs.
    QAction* HelpContents1;
    QAction* WhereisMyData1;
    QAction* AboutKestrin1;
    TGradPanel* GradPanel1;
    TGradPanel* SpinPanel;
    QLabel* Label10;
    TSpinEdit* Spin1;
    QPushButton* AcceptCMD;
    QPushButton* CancelCMD;
    TRadioGroup* rgShowOnStartup;
    TRadioGroup* rgShowWhenIdle;

    // Event handlers. Each may throw Failure; the connections run them
    // through the handler guard, which reports it.
    void FormCreate();
    void AcceptCMDClick();
    void CancelCMDClick();
    void Exit1Click();
    void HelpContents1Click();
    void WhereisMyData1Click();
    void AboutKestrin1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SaveWarnDays();
    void ReadShowOnStartup();
    void ReadShowWhenIdle();
    void WriteShowOnStartup();
    void WriteShowWhenIdle();

    void createControls();

    AppContext& app;
    QSize mainClientSize;
    QMargins mainFrame;
    bool placed = false;
};

} // namespace kestrin
