#include "forms/ConfigureFrm.h"

#include "components/GradPanel.h"
#include "components/Look.h"
#include "components/WindowFrame.h"
#include "components/RadioGroup.h"
#include "components/SpinEdit.h"
#include "forms/AboutBx.h"
#include "forms/AppContext.h"
#include "forms/DataLoc.h"
#include "forms/Guard.h"
#include "forms/HTMLpopup.h"
#include "platform/IniFile.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrin {

namespace {

const char* const kSection = "OPTIONS";
const char* const kShowOnStartupKey = "Show On Startup";
const char* const kShowWhenIdleKey = "Show When Idle";

QFont arial(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

TColor toTColor(const QColor& c)
{
    return RGBColor(c.red(), c.green(), c.blue());
}

} // namespace

TConfigureForm::TConfigureForm(AppContext& app, QSize mainClientSize, QMargins mainFrame, QWidget* owner)
    : QDialog(owner),
      app(app),
      mainClientSize(mainClientSize),
      mainFrame(mainFrame)
{
    setWindowTitle(QStringLiteral(" Configure Kestrin"));
    // Modal to the main window only: the help window it opens stays usable.
    setWindowModality(Qt::WindowModal);
    setFont(arial(11, false));
    SetTextColour(*this, kNavy);
    createControls();
    // Until the window system reports the frame, the size counts as client size.
    resize(mainClientSize.grownBy(mainFrame));
    RunGuarded(app.messages, [this] { FormCreate(); });
}

TConfigureForm::~TConfigureForm() = default;

void TConfigureForm::createControls()
{
    MainMenu1 = new QMenuBar(this);
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    Exit1 = File1->addAction(QStringLiteral("E&xit"));
    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    HelpContents1 = Help1->addAction(QStringLiteral("Help &Contents"));
    WhereisMyData1 = Help1->addAction(QStringLiteral("&Where is My Data?"));
    AboutKestrin1 = Help1->addAction(QStringLiteral("&About Kestrin"));

    GradPanel1 = new TGradPanel(this);
    GradPanel1->setBeginColor(RGBColor(0, 0, 128));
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

    Label10 = new QLabel(QStringLiteral("Days of Warning"), SpinPanel);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10->setGeometry(20, 14, 81, 14);

    Spin1 = new TSpinEdit(SpinPanel);
    Spin1->setFont(arial(13, true));
    Spin1->setGeometry(112, 8, 57, 26);

    AcceptCMD = new QPushButton(QStringLiteral(" &Accept  Settings"), GradPanel1);
    AcceptCMD->setFont(arial(11, true));
    AcceptCMD->setGeometry(123, 162, 202, 31);

    CancelCMD = new QPushButton(QStringLiteral("&Cancel"), GradPanel1);
    CancelCMD->setGeometry(187, 208, 75, 25);

    rgShowOnStartup = new TRadioGroup(QStringLiteral(" Show on Startup  "),
                                      {QStringLiteral("Show when Date is Impending"),
                                       QStringLiteral("Always Show on Startup"),
                                       QStringLiteral("Never Show On Startup")},
                                      GradPanel1);
    rgShowOnStartup->setGeometry(16, 60, 189, 77);
    rgShowWhenIdle = new TRadioGroup(QStringLiteral("Show When Idle && Date is Impending"),
                                     {QStringLiteral("Once a Day"), QStringLiteral("Always"),
                                      QStringLiteral("Never")},
                                     GradPanel1);
    rgShowWhenIdle->setGeometry(236, 60, 197, 77);

    // No button is the default one: Enter does not accept or cancel the dialog.
    for (QPushButton* button : {AcceptCMD, CancelCMD})
        button->setAutoDefault(false);

    QWidget::setTabOrder(Spin1, AcceptCMD);
    QWidget::setTabOrder(AcceptCMD, CancelCMD);
    QWidget* previous = CancelCMD;
    for (TRadioGroup* group : {rgShowOnStartup, rgShowWhenIdle})
        for (int i = 0; i < group->count(); ++i) {
            QWidget::setTabOrder(previous, group->button(i));
            previous = group->button(i);
        }
    Spin1->setFocus();

    auto on = [this](void (TConfigureForm::*handler)()) {
        return Guarded(app.messages, [this, handler] { (this->*handler)(); });
    };
    connect(AcceptCMD, &QPushButton::clicked, this, on(&TConfigureForm::AcceptCMDClick));
    connect(CancelCMD, &QPushButton::clicked, this, on(&TConfigureForm::CancelCMDClick));
    connect(Exit1, &QAction::triggered, this, on(&TConfigureForm::Exit1Click));
    connect(HelpContents1, &QAction::triggered, this, on(&TConfigureForm::HelpContents1Click));
    connect(WhereisMyData1, &QAction::triggered, this, on(&TConfigureForm::WhereisMyData1Click));
    connect(AboutKestrin1, &QAction::triggered, this, on(&TConfigureForm::AboutKestrin1Click));
}

void TConfigureForm::FormCreate()
{
    WarnDaysOnOpen = app.store.warnDays();
    Spin1->setValue(app.store.warnDays());
    Spin1->selectAll();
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
    if (placed)
        return;
    placed = true;
    PlaceByFrame(*this, [this](const QMargins& frame) {
        const QSize outer = mainClientSize.grownBy(mainFrame.isNull() ? frame : mainFrame);
        resize(outer.shrunkBy(frame).expandedTo(QSize(1, 1)));
        CentreFrameOnScreen(*this, frame);
    });
}

void TConfigureForm::AcceptCMDClick()
{
    if (Spin1->Value() != WarnDaysOnOpen)
        SaveWarnDays();
    app.ShowOnStartup = std::uint8_t(rgShowOnStartup->ItemIndex());
    WriteShowOnStartup();
    app.ShowWhenIdle = std::uint8_t(rgShowWhenIdle->ItemIndex());
    WriteShowWhenIdle();
    accept();
}

void TConfigureForm::CancelCMDClick()
{
    reject();
}

void TConfigureForm::Exit1Click()
{
    reject();
}

void TConfigureForm::HelpContents1Click()
{
    ShowHelpPage(app, app.help.HelpHtmlFolder + "kestrin.html");
}

void TConfigureForm::WhereisMyData1Click()
{
    TDataLocForm form(app.where, this);
    form.exec();
}

void TConfigureForm::AboutKestrin1Click()
{
    TAboutBox box(app.system.executablePath(), app.dates, RunningOsVersion(), this);
    box.exec();
}

void TConfigureForm::SaveWarnDays()
{
    app.store.SetWarnDays(Spin1->Value());
}

void TConfigureForm::ReadShowOnStartup()
{
    const IniFile ini(app.where.SettingsIniName);
    app.ShowOnStartup = std::uint8_t(ini.readInteger(kSection, kShowOnStartupKey, app.ShowOnStartup));
}

void TConfigureForm::ReadShowWhenIdle()
{
    const IniFile ini(app.where.SettingsIniName);
    app.ShowWhenIdle = std::uint8_t(ini.readInteger(kSection, kShowWhenIdleKey, app.ShowWhenIdle));
}

void TConfigureForm::WriteShowOnStartup()
{
    IniFile ini(app.where.SettingsIniName);
    ini.writeInteger(kSection, kShowOnStartupKey, app.ShowOnStartup);
}

void TConfigureForm::WriteShowWhenIdle()
{
    IniFile ini(app.where.SettingsIniName);
    ini.writeInteger(kSection, kShowWhenIdleKey, app.ShowWhenIdle);
}

} // namespace kestrin
