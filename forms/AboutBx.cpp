/*
 * Builds the about dialog at fixed pixel positions. The constructor places the white version strip
 * at the top, a bevelled panel that buildPanel fills, the OK button and a white date strip at the
 * bottom, then FormCreate writes the version and system lines. Both pictures are painted in code.
 * Painting is handed to the banded background. A press recorded by mousePressEvent and checked
 * again by mouseReleaseEvent closes the dialog only when both land on its bare surface. buildPanel
 * must run after Panel1 has its geometry, because the system line is placed from the panel's
 * client rectangle.
 */
#include "forms/AboutBx.h"

#include "components/BevelPanel.h"
#include "components/BlueBands.h"
#include "components/DataLabl.h"
#include "components/GlyphButton.h"
#include "components/Look.h"
#include "components/Spoken.h"
#include "components/WindowFrame.h"
#include "platform/VersionInfo.h"
#include "platform/WindowsVersion.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSysInfo>

namespace kestrin {

namespace {

// The old Windows faces where the system has them, else the metric twins of
// Arial and Times New Roman, so the texts fit the fixed label sizes.
QFont makeFont(const char* family, int pixels, bool bold)
{
    QFont f;
    const QString name = QString::fromLatin1(family);
    // Only names beginning with Times count as serif; every other family, System and MS Sans Serif
    // included, falls back to the sans faces.
    const bool serif = name.startsWith(QLatin1String("Times"));
    // The requested face comes first and Qt falls back along the list, so a system without it gets
    // the metric twin, then the common face of the same kind.
    f.setFamilies({name, serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"),
                   serif ? QStringLiteral("Times New Roman") : QStringLiteral("Arial")});
    f.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    // Pixels rather than points, to match the pixel geometry the labels are given.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Each label gets its own palette colour, so the text colour set on the whole dialog does not
// decide it; an empty where leaves the size to the caller, as Label1 does.
QLabel* label(QWidget* parent, const QString& text, QRect where, const QFont& f, QColor colour,
              Qt::Alignment align = Qt::AlignHCenter | Qt::AlignTop)
{
    auto* l = new QLabel(text, parent);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setAlignment(align);
    l->setGeometry(where);
    return l;
}

// The program's picture, in the 16 colours of the old palette: a leaf of a
// desk calendar with a kestrel-red header.
QPixmap programPicture()
{
    // The size matches the 42 by 30 ProgramIcon label it is shown in.
    QPixmap pixmap(42, 30);
    pixmap.fill(QColor(192, 192, 192));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(6, 3, 29, 25);
    // The header is filled one pixel inside the black outline, 7 rows deep, from y 4 to y 10.
    p.fillRect(7, 4, 28, 7, QColor(128, 0, 0));
    p.setPen(QColor(128, 128, 128));
    // Five ring marks, at x 11, 16, 21, 26 and 31, cross the leaf's top edge from y 1 to y 5.
    for (int x = 11; x <= 31; x += 5)
        p.drawLine(x, 1, x, 5);
    p.setPen(kNavy);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    // The number is centred in the part of the leaf below the header, from y 11 to y 27.
    p.drawText(QRect(7, 11, 28, 17), Qt::AlignCenter, QStringLiteral("12"));
    return pixmap;
}

// A globe beside the telephone and web lines.
QPixmap contactPicture()
{
    QPixmap pixmap(32, 32);
    // Transparent, so only the globe is seen over the panel.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(QColor(0, 128, 128));
    p.drawEllipse(QRectF(3.5, 3.5, 25, 25));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(192, 192, 192), 1));
    // A narrower ellipse and the lines below draw a meridian, the equator and two parallels over
    // the filled globe.
    p.drawEllipse(QRectF(10.5, 3.5, 11, 25));
    p.drawLine(QPointF(16, 4), QPointF(16, 28));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    p.drawLine(QPointF(6, 10), QPointF(26, 10));
    p.drawLine(QPointF(6, 22), QPointF(26, 22));
    return pixmap;
}

} // namespace

TAboutBox::TAboutBox(const std::string& executablePath, const DateSettings& dates, const OsVersion& os,
                     QWidget* parent, FileOps& files)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("1998-2026  Ardwell Software  (907) 555-0142"));
    // Every child is placed by absolute coordinates inside this fixed size.
    setFixedSize(310, 242);
    setFont(makeFont("System", 13, false));
    SetTextColour(*this, kNavy);

    // Left empty here; FormCreate writes the version once every child exists.
    lblversion = label(this, {}, QRect(0, 0, 310, 14), makeFont("Arial", 11, true), Qt::white);

    Panel1 = new BevelPanel(this, BevelPanel::bvLowered, BevelPanel::bvRaised, 2);
    Panel1->setGeometry(14, 15, 281, 178);
    // Called after setGeometry, because lblWinVer is placed from the panel's client rectangle.
    buildPanel();

    OKButton = new GlyphButton(tr("OK"), GlyphButton::checkMark(), this);
    OKButton->setGeometry(115, 200, 77, 27);
    OKButton->setFont(makeFont("Times New Roman", 13, true));
    QPalette okColours = OKButton->palette();
    okColours.setColor(QPalette::ButtonText, kNavy);
    OKButton->setPalette(okColours);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    DataLabel1 = new TDataLabel(executablePath, dates, os, this);
    // The bottom strip: 242 - 14 = 228, so it covers y 228 to y 241, as high as the version strip
    // at the top.
    DataLabel1->setGeometry(0, 242 - 14, 310, 14);
    DataLabel1->setFont(makeFont("Arial", 11, true));
    DataLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette white = DataLabel1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    DataLabel1->setPalette(white);
    DataLabel1->setDisplay(dtLongDate);

    // Runs last, because it writes into lblversion and lblWinVer and elides against the width
    // lblWinVer was given.
    FormCreate(executablePath, os, files);
    NameAfterCaptions(*this);

    OKButton->setFocus();
    CentreFrameOnScreen(*this);
}

void TAboutBox::buildPanel()
{
    const QFont sansBold = makeFont("MS Sans Serif", 11, true);
    Label1 = label(Panel1, QStringLiteral("Ardwell Software"), {}, makeFont("Times New Roman", 13, true), kNavy,
                   Qt::AlignLeft | Qt::AlignTop);
    // The label was made with an empty rectangle, so it takes its size from its text and is then
    // only moved.
    Label1->adjustSize();  // sizes itself to its text
    Label1->move(8, 10);
    Label4 = label(Panel1, QStringLiteral("Morgan Ardwell"), QRect(8, 24, 117, 13), sansBold, Qt::black);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(221, 7, 48, 36);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setPixmap(programPicture());
    ProgramIcon->setGeometry(224, 10, 42, 30);

    ProductName = label(Panel1, tr("Dates Worth Keeping"), QRect(9, 48, 263, 24),
                        makeFont("Times New Roman", 21, true), kNavy);
    Label6 = label(Panel1, QStringLiteral("e-mail: kestrin@ardwell.example"), QRect(10, 72, 261, 13), sansBold,
                   Qt::black);
    Label5 = label(Panel1, tr("Custom Software Development"), QRect(10, 92, 261, 13), sansBold,
                   Qt::black);
    Version = label(Panel1, tr("Databases - Scheduling - Desktop Tools"), QRect(10, 104, 261, 13),
                    sansBold, Qt::black);
    Image1 = new QLabel(Panel1);
    Image1->setPixmap(contactPicture());
    Image1->setGeometry(10, 122, 32, 32);
    Label2 = label(Panel1, tr("Tel. (907) 555-0142"), QRect(10, 128, 261, 13), sansBold, Qt::black);
    WebAddress = label(Panel1, QStringLiteral("www.ardwell.example"), QRect(8, 140, 263, 13), sansBold, kNavy);

    const QRect inside = Panel1->clientRect();
    // The system line takes the last 13 rows of the panel's inside. QRect::bottom is the last row,
    // not one past it, so the top is bottom + 1 - 13.
    lblWinVer = label(Panel1, {}, QRect(inside.left(), inside.bottom() + 1 - 13, inside.width(), 13),
                      makeFont("MS Sans Serif", 11, false), kNavy);
}

QString TAboutBox::VersionLine(FileOps& files, const std::string& executablePath)
{
    // One read of the executable for all four parts.
    TFixedFileInfo info;
    if (!ReadFixedVersionInfo(files, executablePath, info))
        return tr("Version %1").arg(QString());
    // The version text comes from the single record read above; on a failed read the argument is
    // an empty string.
    return tr("Version %1").arg(QString::fromStdString(FileVersionText(info)));
}

QString TAboutBox::OperatingSystemName(const OsVersion& os)
{
    // A Windows version record is named from its platform id and major and minor numbers; any
    // other system uses Qt's own product name.
    if (os.windows)
        return QString::fromStdString(WindowsVersionName(os.windows->platformId, os.windows->major, os.windows->minor));
    return QSysInfo::prettyProductName();
}

void TAboutBox::FormCreate(const std::string& executablePath, const OsVersion& os, FileOps& files)
{
    lblversion->setText(VersionLine(files, executablePath));
    // A long system name is cut at the end rather than at both sides.
    const QString line = tr("Operating System: %1").arg(OperatingSystemName(os));
    // The label's width was set in buildPanel, so the text is cut to fit it; the tooltip keeps the
    // whole line.
    lblWinVer->setText(lblWinVer->fontMetrics().elidedText(line, Qt::ElideRight, lblWinVer->width()));
    lblWinVer->setToolTip(line);
}

void TAboutBox::paintEvent(QPaintEvent*)
{
    // The event's region is not used: the whole banded background is painted each time.
    FormPaint();
}

void TAboutBox::FormPaint()
{
    PaintBlueBands(*this);
}

void TAboutBox::mousePressEvent(QMouseEvent* e)
{
    // Presses a control ignores reach its parent too; only those on the
    // dialog's own surface count.
    pressedOnSurface = e->button() == Qt::LeftButton && !childAt(e->position().toPoint());
    QDialog::mousePressEvent(e);
}

void TAboutBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    // A click needs a left press recorded on the bare surface, then a left release inside the
    // dialog and not over a child. A press on the surface that is released over a label or outside
    // the dialog does not close it.
    const bool click = pressedOnSurface && e->button() == Qt::LeftButton && rect().contains(at) && !childAt(at);
    // Cleared on every release, so an old press cannot count for a later one.
    pressedOnSurface = false;
    // The base handler finishes the event before the dialog may close.
    QDialog::mouseReleaseEvent(e);
    if (click)
        FormClick();
}

void TAboutBox::FormClick()
{
    // close() rather than accept(): a click on the surface ends the dialog as the close box does.
    close();
}

} // namespace kestrin
