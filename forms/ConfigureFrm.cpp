/*
 * Builds the dialog for the days of warning and the two show settings, fills it from the event
 * store and from the settings file shared with the companion program, and writes the values back
 * only on Accept. The constructor builds the controls first and then runs FormCreate through the
 * guard to load the values; showEvent sizes and centres the dialog the first time it is shown.
 * Every button and menu handler is connected through GuardedHandlers. A Failure thrown while
 * writing a setting leaves the dialog open, because accept() is then never reached.
 */
#include "forms/ConfigureFrm.h"

#include "components/GradPanel.h"
#include "components/Look.h"
#include "components/Spoken.h"
#include "components/WindowFrame.h"
#include "components/RadioGroup.h"
#include "components/SpinEdit.h"
#include "forms/AppContext.h"
#include "forms/Commands.h"
#include "forms/Guard.h"
#include "platform/Failure.h"
#include "store/Settings.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrin {

namespace {

// Only red, green and blue are kept; the QColor's alpha is dropped.
TColor toTColor(const QColor& c)
{
    return RGBColor(c.red(), c.green(), c.blue());
}

// The settings file shared with the companion program.
Settings sharedSettings(const AppContext& app)
{
    // Each call makes a new Settings object on the shared file, so the form holds no settings
    // object between reads and writes.
    return Settings(SettingsFile::Shared, app.where.SettingsIniName, {}, app.files);
}

} // namespace

TConfigureForm::TConfigureForm(AppContext& app, QSize mainClientSize, QMargins mainFrame, QWidget* owner)
    : QDialog(owner),
      app(app),
      mainClientSize(mainClientSize),
      mainFrame(mainFrame)
{
    setWindowTitle(tr(" Configure Kestrin"));
    // Modal to the main window only: the help window it opens stays usable.
    setWindowModality(Qt::WindowModal);
    setFont(ArialFont(kPt8, false));
    SetTextColour(*this, kNavy);
    createControls();
    // Until the window system reports the frame, the size counts as client size.
    resize(mainClientSize.grownBy(mainFrame));
    // This runs after createControls because FormCreate fills Spin1 and the radio groups; a
    // failure while reading goes to RunGuarded with app.messages instead of escaping the
    // constructor.
    RunGuarded(app.messages, [this] { FormCreate(); });
}

TConfigureForm::~TConfigureForm() = default;

void TConfigureForm::createControls()
{
    MainMenu1 = new QMenuBar(this);
    File1 = MainMenu1->addMenu(tr("&File"));
    Exit1 = File1->addAction(tr("E&xit"));
    Help1 = MainMenu1->addMenu(tr("&Help"));
    HelpContents1 = Help1->addAction(tr("Help &Contents"));
    WhereisMyData1 = Help1->addAction(tr("&Where is My Data?"));
    AboutKestrin1 = Help1->addAction(tr("&About Kestrin"));

    GradPanel1 = new TGradPanel(this);
    GradPanel1->setBeginColor(toTColor(kNavy));
    GradPanel1->setEndColor(RGBColor(0, 0, 255));
    GradPanel1->setGradientStyle(TGradientStyle::gsVertical);
    GradPanel1->setBevelOuter(TBevelCut::bvRaised);
    GradPanel1->setBevelInner(TBevelCut::bvNone);
    GradPanel1->setBevelWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The controls keep their places at any size, as the form's own do; the
    // layout only stacks the menu over the panel and sets no size limits.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(GradPanel1);

    // A plain panel: the gradient panel with one colour, raised outside and
    // lowered inside.
    SpinPanel = new TGradPanel(GradPanel1);
    const TColor face = toTColor(palette().color(QPalette::Button));
    SpinPanel->setBeginColor(face);
    SpinPanel->setEndColor(face);
    SpinPanel->setBevelInner(TBevelCut::bvLowered);
    SpinPanel->setGeometry(137, 8, 175, 41);

    Label10 = new QLabel(tr("Days of Warning"), SpinPanel);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10->setGeometry(20, 14, 81, 14);

    Spin1 = new TSpinEdit(SpinPanel);
    Spin1->setFont(ArialFont(kPt10, true));
    Spin1->setGeometry(112, 8, 57, 26);
    LabelFor(*Label10, *Spin1, tr("Days of warning"));

    AcceptCMD = new QPushButton(tr(" &Accept  Settings"), GradPanel1);
    AcceptCMD->setFont(ArialFont(kPt8, true));
    AcceptCMD->setGeometry(123, 162, 202, 31);

    CancelCMD = new QPushButton(tr("&Cancel"), GradPanel1);
    CancelCMD->setGeometry(187, 208, 75, 25);

    rgShowOnStartup = new TRadioGroup(tr(" Show on Startup  "),
                                      {tr("Show when Date is Impending"),
                                       tr("Always Show on Startup"),
                                       tr("Never Show On Startup")},
                                      GradPanel1);
    rgShowOnStartup->setGeometry(16, 60, 189, 77);
    rgShowWhenIdle = new TRadioGroup(tr("Show When Idle && Date is Impending"),
                                     {tr("Once a Day"), tr("Always"),
                                      tr("Never")},
                                     GradPanel1);
    rgShowWhenIdle->setGeometry(236, 60, 197, 77);

    // No button is the default one: Enter does not accept or cancel the dialog.
    for (QPushButton* button : {AcceptCMD, CancelCMD})
        button->setAutoDefault(false);

    // The tab chain runs Spin1, Accept, Cancel, then each button of the startup group followed by
    // each of the idle group, every one linked after the one before it.
    QWidget::setTabOrder(Spin1, AcceptCMD);
    QWidget::setTabOrder(AcceptCMD, CancelCMD);
    QWidget* previous = CancelCMD;
    for (TRadioGroup* group : {rgShowOnStartup, rgShowWhenIdle})
        for (int i = 0; i < group->count(); ++i) {
            QWidget::setTabOrder(previous, group->button(i));
            previous = group->button(i);
        }
    Spin1->setFocus();
    NameAfterCaptions(*this);

    // Connects each button and menu action to its handler on this form, with app.messages given to
    // GuardedHandlers for the guard.
    const GuardedHandlers on(this, app.messages);
    on(AcceptCMD, &QPushButton::clicked, &TConfigureForm::AcceptCMDClick);
    on(CancelCMD, &QPushButton::clicked, &TConfigureForm::CancelCMDClick);
    on(Exit1, &QAction::triggered, &TConfigureForm::Exit1Click);
    on(HelpContents1, &QAction::triggered, &TConfigureForm::HelpContents1Click);
    on(WhereisMyData1, &QAction::triggered, &TConfigureForm::WhereisMyData1Click);
    on(AboutKestrin1, &QAction::triggered, &TConfigureForm::AboutKestrin1Click);
}

void TConfigureForm::FormCreate()
{
    // The value is kept so Accept can tell whether the spin edit was changed; the store is written
    // only in that case.
    WarnDaysOnOpen = app.store.warnDays();
    Spin1->setValue(app.store.warnDays());
    Spin1->selectAll();
    // The shared file is read into app first, so the groups open on its stored choices; the value
    // already in app is passed to readInteger along with the key.
    ReadShowOnStartup();
    ReadShowWhenIdle();
    // Only three items: a stored index beyond them chooses the last.
    rgShowOnStartup->setItemIndex(std::min<int>(app.ShowOnStartup, rgShowOnStartup->count() - 1));
    rgShowWhenIdle->setItemIndex(std::min<int>(app.ShowWhenIdle, rgShowWhenIdle->count() - 1));
}

// The dialog takes the main window's outer size and opens centred on the
// screen, its frame included.
void TConfigureForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show places the dialog; later shows leave it where it is.
    if (placed)
        return;
    placed = true;
    PlaceByFrame(*this, [this](const QMargins& frame) {
        // When the main window gave no frame, the dialog's own frame stands in for it. Example: a
        // client of 400×300 grown by a frame of 4 left, 4 right, 24 top and 4 bottom is 408×328
        // outside; the dialog is resized to that size shrunk by its own frame, and never below
        // 1×1.
        const QSize outer = mainClientSize.grownBy(mainFrame.isNull() ? frame : mainFrame);
        resize(outer.shrunkBy(frame).expandedTo(QSize(1, 1)));
        CentreFrameOnScreen(*this, frame);
    });
}

void TConfigureForm::AcceptCMDClick()
{
    // Only a changed value is saved, so opening and accepting without touching the spin edit
    // leaves the store as it was.
    if (Spin1->Value() != WarnDaysOnOpen)
        SaveWarnDays();
    // Each write throws a Failure when it fails; accept() is then not reached and the dialog stays
    // open, with the earlier steps already written.
    app.ShowOnStartup = std::uint8_t(rgShowOnStartup->ItemIndex());
    WriteShowOnStartup();
    app.ShowWhenIdle = std::uint8_t(rgShowWhenIdle->ItemIndex());
    WriteShowWhenIdle();
    accept();
}

void TConfigureForm::CancelCMDClick()
{
    // Cancel, like Exit, closes without writing; app still holds the show settings read from the
    // shared file when the dialog opened.
    reject();
}

void TConfigureForm::Exit1Click()
{
    reject();
}

void TConfigureForm::HelpContents1Click()
{
    ShowHelpContents(app);
}

void TConfigureForm::WhereisMyData1Click()
{
    ShowDataLocation(app, this);
}

void TConfigureForm::AboutKestrin1Click()
{
    ShowAbout(app, this);
}

void TConfigureForm::SaveWarnDays()
{
    // Whatever Spin1 holds goes to the store; its range is the one the spin edit allows.
    app.store.SetWarnDays(Spin1->Value());
}

void TConfigureForm::ReadShowOnStartup()
{
    // The value is narrowed to uint8_t in app; FormCreate clamps it to the group's items when
    // selecting.
    app.ShowOnStartup = std::uint8_t(sharedSettings(app).readInteger(Setting::ShowOnStartup, app.ShowOnStartup));
}

void TConfigureForm::ReadShowWhenIdle()
{
    app.ShowWhenIdle = std::uint8_t(sharedSettings(app).readInteger(Setting::ShowWhenIdle, app.ShowWhenIdle));
}

void TConfigureForm::WriteShowOnStartup()
{
    Settings settings = sharedSettings(app);
    // writeInteger reports failure by returning false, and the failure text is taken from the same
    // Settings object that attempted the write.
    if (!settings.writeInteger(Setting::ShowOnStartup, app.ShowOnStartup))
        throw Failure(settings.writeFailureText());
}

void TConfigureForm::WriteShowWhenIdle()
{
    Settings settings = sharedSettings(app);
    if (!settings.writeInteger(Setting::ShowWhenIdle, app.ShowWhenIdle))
        throw Failure(settings.writeFailureText());
}

} // namespace kestrin
