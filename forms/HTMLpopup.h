#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace kestrin {

struct AppContext;
class CaptionButtons;
class FindDialog;
class FormPlacement;
class FormRoller;
class FormTopmost;
class HtmlHelp;
class HtmlViewer;
class Messages;

// The help viewer window: one help page at a time in an HTML viewer, a panel
// of links to the program's help pages on the left, a status line showing
// where the link under the mouse pointer leads, and a menu bar with Exit,
// Print, Find, Copy, Select All, keep-on-top, Back and Forward. Not modal;
// closing it destroys it. Pages are opened through ShowHelpPage.
class THtmlPopupForm : public QWidget {
    Q_OBJECT
public:
    // slot: where the program keeps its one help window; the window clears
    // it when it is destroyed.
    THtmlPopupForm(HtmlHelp& help, Messages& messages, QPointer<THtmlPopupForm>& slot);
    ~THtmlPopupForm() override;

    // Set on every activation; changes of the keep-on-top state are written
    // to the settings file only once it is set.
    bool FActivated = false;

    QMenuBar* MainMenu;
    QAction* Exit1;
    QAction* PrintHtml1;
    QMenu* Edit1;
    QAction* Find1;
    QAction* Copy1;
    QAction* SelectAll1;
    QMenu* Options1;
    QAction* KeepThisWindowonTop1;
    QAction* N1;
    QAction* Back1;
    QAction* Forward1;
    QMenu* ViewerMenu;  // the viewer's context menu: Copy1 and SelectAll1
    QWidget* Panel1;
    HtmlViewer* Viewer;
    QLabel* pnlStatus;
    kestrin::FindDialog* FindDialog;
    kestrin::FormPlacement* FormPlacement1;
    kestrin::CaptionButtons* CaptionButtons1;
    kestrin::FormRoller* FormRoller1;
    kestrin::FormTopmost* FormTopmost;

    void Close1Click();
    void Print1Click();
    void Find1Click();
    void FindDialogFind();
    void Copy1Click();
    void SelectAll1Click();
    void Back1Click();
    void Forward1Click();
    void ViewerHistoryChange();
    void KeepThisWindowonTop1Click();
    void FormTopmostTopmostChanged(QObject* sender, bool topmost);
    void ViewerHotSpotCovered(const QString& target);
    void ViewerHotSpotClick(const QString& target, bool& handled);
    void Label12Click();
    void Label13Click();
    void Label15Click();
    void Label16Click();
    void Label17Click();
    void Label18Click();
    void Label19Click();
    void Label22Click();
    void Label20Click();
    void Label9Click();
    void Label14Click();
    void Label6Click();

    // Where a print goes when the system has no printer.
    QString pdfFileName() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void buildMenu();
    void buildLinkPanel();
    void openLinkPage(const char* page);
    void savePlacement();
    // The general error report of a keep-on-top setting that was not written.
    void reportKeepOnTopWriteFailure();
    template <class Handler> void guarded(Handler&& handler);

    HtmlHelp& help;
    Messages& messages;
    QPointer<THtmlPopupForm>& slot;
    bool placementSaved = false;
    // While the menu item sets the always-on-top state, a failed write of the
    // change event is noted here for the item's handler.
    bool settingTopmost = false;
    bool topmostWriteFailed = false;
};

// Opens a help page (the full path of a page, HelpHtmlFolder + its file name)
// in the program's one help window: creates the window when there is none,
// loads the page, shows the window and brings it to the front. A missing page
// gives the missing-page message and changes no window.
void ShowHelpPage(HtmlHelp& help, Messages& messages, QPointer<THtmlPopupForm>& HtmlPopupForm,
                  const std::string& path);

// The same, with the program's help installer, messages and help window.
void ShowHelpPage(AppContext& context, const std::string& path);

// The missing-page message for a path.
std::string missingPageText(const std::string& path);

} // namespace kestrin
