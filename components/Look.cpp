/*
 * Supplies the shared look of the windows. It installs font substitutions that map common Windows
 * family names to Liberation fonts, and builds Arial and Courier fonts by pixel size. It also sets
 * palettes that pair a text colour with fixed light backgrounds, and keeps one shared style for
 * the command buttons. ArialFont and CourierFont ask for their families by name, so they resolve
 * to the Liberation fonts only once InstallFontSubstitutes has run.
 */
#include "components/Look.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace kestrin {

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    // The list printout asks for "COURIER" (names match without case), which
    // fontconfig would otherwise give to DejaVu Sans Mono, wider than Courier.
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

namespace {

QFont makeFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    // A pixel size rather than a point size, so the font keeps its size whatever dpi the screen
    // reports.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont ArialFont(int pixelSize, bool bold)
{
    return makeFont(QStringLiteral("Arial"), pixelSize, bold);
}

QFont CourierFont(int pixelSize, bool bold)
{
    QFont font = makeFont(QStringLiteral("Courier New"), pixelSize, bold);
    // The TypeWriter hint lets the font matcher fall back to a monospaced family when neither
    // Courier New nor its substitute can be found.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void SetTextColour(QWidget& widget, const QColor& colour)
{
    // Starts from the widget's current palette, so roles not named here keep their values. The
    // text roles take the colour in every colour group.
    QPalette palette = widget.palette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } backgrounds[] = {
        {QPalette::Window, kButtonFace},
        {QPalette::Button, kButtonFace},
        {QPalette::Base, kWindowWhite},
        {QPalette::AlternateBase, kWindowWhite},
        {QPalette::Light, kWindowWhite},
        {QPalette::Midlight, QColor(227, 227, 227)},
        {QPalette::Mid, QColor(160, 160, 160)},
        {QPalette::Dark, QColor(160, 160, 160)},
        {QPalette::Shadow, QColor(105, 105, 105)},
        {QPalette::Highlight, QColor(0, 120, 215)},
        {QPalette::HighlightedText, kWindowWhite},
        {QPalette::PlaceholderText, QColor(109, 109, 109)},
    };
    // Each background role gets a fixed shade whatever the desktop theme supplies.
    for (const auto& b : backgrounds)
        palette.setColor(b.role, b.colour);
    // Disabled items (a menu's Back at the first page) still look disabled.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    widget.setPalette(palette);
}

QStyle* ClassicButtonStyle()
{
    // A QPointer, so a style deleted along with the application reads as null and is created again
    // on the next call instead of dangling.
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        // A fallback for when the Windows style is not among the styles this Qt provides.
        if (!style)
            style = QStyleFactory::create(QStringLiteral("Fusion"));
        // Parented to the application, which deletes it. Callers share this one object and must
        // not take ownership of it.
        style->setParent(qApp);
    }
    return style;
}

} // namespace kestrin
