#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace kestrin {

// A colour value as the data of a form stores it: red in the lowest byte,
// green in the next, blue in the third. The highest byte is ignored by the
// gradient panel, so system-colour values are drawn as their low three bytes.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int red, int green, int blue)
{
    return TColor(red & 0xff) | TColor(green & 0xff) << 8 | TColor(blue & 0xff) << 16;
}

enum class TGradientStyle {
    gsHorizontal,
    gsVertical,
    gsVerticalCenter,
    gsHorizontalCenter,
    gsElliptic,
    gsRectangle
};
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBevelCut { bvNone, bvLowered, bvRaised };

// a * b / d computed exactly, for every 32-bit input, and rounded to the nearest integer, halves
// away from zero. A divisor of 0, or a result outside 32 bits, gives -1.
int MulDiv(int a, int b, int d);

// A panel whose whole surface shows a colour gradient in one of six styles,
// with its caption and bevels drawn over it. Every paint composes the complete
// picture in OffscreenBitmap and copies it to the screen in one step, so the
// screen never shows a half-drawn gradient. The bitmap lives as long as the
// panel and is reallocated only when the panel's size changes.
//
// The caption is drawn in the panel's font, in the colour of the palette's
// WindowText role; the bevels in the palette's Light (highlight) and Dark
// (shadow) colours. Child widgets are arranged on the panel as usual.
class TGradPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGradPanel(QWidget* owner = nullptr);
    ~TGradPanel() override;

    TColor BeginColor() const { return FBeginColor; }
    TColor EndColor() const { return FEndColor; }
    TGradientStyle GradientStyle() const { return FGradientStyle; }
    // Each setter repaints the panel only when the value really changes.
    void setBeginColor(TColor value);
    void setEndColor(TColor value);
    void setGradientStyle(TGradientStyle value);

    QString Caption() const { return FCaption; }
    TAlignment Alignment() const { return FAlignment; }
    TBevelCut BevelInner() const { return FBevelInner; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    int BevelWidth() const { return FBevelWidth; }
    void setCaption(const QString& value);
    void setAlignment(TAlignment value);
    void setBevelInner(TBevelCut value);
    void setBevelOuter(TBevelCut value);
    // Values below 1 count as 1.
    void setBevelWidth(int value);

    // Composes the complete picture at the panel's current size into
    // OffscreenBitmap and returns it (steps 2 to 5 of a paint).
    const QImage& Paint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The fill routines take the begin colour and the signed differences end
    // minus begin of each channel.
    struct Gradient {
        int r0, g0, b0;
        int dr, dg, db;
        QRgb step(int k, int n) const;
    };
    void FillHorizontal(const Gradient& g);
    void FillVertical(const Gradient& g);
    void FillVerticalCenter(const Gradient& g);
    void FillHorizontalCenter(const Gradient& g);
    void FillElliptic(const Gradient& g);
    void FillRectangle(const Gradient& g);
    void DrawCaption();
    void DrawBevels();

    void fillRect(int left, int top, int right, int bottom, QRgb colour);
    void copyFirstRowDown();
    // A line from (x0, y0) towards (x1, y1), the end point excluded; the
    // bevels need horizontal and vertical lines only.
    void lineTo(int x0, int y0, int x1, int y1, QRgb colour);
    // One bevel ring from offset o to the right column and bottom row given.
    void drawRing(int o, int right, int bottom, QRgb topLeft, QRgb bottomRight);

    TColor FBeginColor;
    TColor FEndColor;
    TGradientStyle FGradientStyle;
    QString FCaption;
    TAlignment FAlignment = TAlignment::taCenter;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    int FBevelWidth = 1;
    QImage OffscreenBitmap;
};

} // namespace kestrin
