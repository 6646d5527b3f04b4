#include "components/GradPanel.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace kestrin {

int MulDiv(int a, int b, int d)
{
    if (d == 0)
        return -1;
    // 128 bits: doubling the product for the rounding needs 64 bits and one
    // more when both factors are INT_MIN.
    using Wide = __int128;
    const Wide product = Wide(a) * b;
    const Wide magnitudeOfProduct = product < 0 ? -product : product;
    const Wide divisor = d < 0 ? -Wide(d) : Wide(d);
    const Wide magnitude = (magnitudeOfProduct * 2 + divisor) / (divisor * 2);
    const Wide result = (product < 0) != (d < 0) ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return int(result);
}

namespace {

// A run of columns [x0, x1) of one row; empty when x1 <= x0.
struct Span {
    int x0 = 0;
    int x1 = 0;
};

void fillRun(QRgb* row, int x0, int x1, QRgb colour)
{
    std::fill(row + x0, row + x1, colour);
}

// Paints one row as if span k were filled in colour k for k = 0 .. count-1
// in that order, later spans covering earlier ones, but writes each pixel
// once: the spans are visited from the last to the first and only columns no
// later span reached are written. The ellipses and rectangles of the two
// nested styles cover each other almost entirely, so painting them one over
// the other would write every pixel dozens of times. Should the spans of a
// row ever leave a gap between them, the row is painted span by span instead.
template <class SpanOf>
void paintRowLastWins(QRgb* row, int width, int count, const QRgb* colours, SpanOf spanOf)
{
    auto clipped = [&](int k) {
        Span s = spanOf(k);
        return Span{std::max(s.x0, 0), std::min(s.x1, width)};
    };
    int lo = 0;
    int hi = 0;
    for (int k = count - 1; k >= 0; --k) {
        const Span s = clipped(k);
        if (s.x1 <= s.x0)
            continue;
        if (lo == hi) {
            fillRun(row, s.x0, s.x1, colours[k]);
            lo = s.x0;
            hi = s.x1;
        } else if (s.x1 < lo || s.x0 > hi) {
            for (int j = 0; j < count; ++j) {
                const Span t = clipped(j);
                if (t.x0 < t.x1)
                    fillRun(row, t.x0, t.x1, colours[j]);
            }
            return;
        } else {
            if (s.x0 < lo)
                fillRun(row, s.x0, lo, colours[k]);
            if (s.x1 > hi)
                fillRun(row, hi, s.x1, colours[k]);
            lo = std::min(lo, s.x0);
            hi = std::max(hi, s.x1);
        }
        if (lo == 0 && hi == width)
            return;
    }
}

QRgb toRgb(const QColor& c)
{
    return qRgb(c.red(), c.green(), c.blue());
}

} // namespace

QRgb TGradPanel::Gradient::step(int k, int n) const
{
    return qRgb(r0 + MulDiv(k, dr, n), g0 + MulDiv(k, dg, n), b0 + MulDiv(k, db, n));
}

TGradPanel::TGradPanel(QWidget* owner)
    : QWidget(owner),
      FBeginColor(RGBColor(0, 128, 128)),
      FEndColor(RGBColor(0, 128, 0)),
      FGradientStyle(TGradientStyle::gsVertical)
{
    // The composed picture covers every pixel, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TGradPanel::~TGradPanel() = default;

void TGradPanel::setBeginColor(TColor value)
{
    if (value != FBeginColor) {
        FBeginColor = value;
        update();
    }
}

void TGradPanel::setEndColor(TColor value)
{
    if (value != FEndColor) {
        FEndColor = value;
        update();
    }
}

void TGradPanel::setGradientStyle(TGradientStyle value)
{
    if (value != FGradientStyle) {
        FGradientStyle = value;
        update();
    }
}

void TGradPanel::setCaption(const QString& value)
{
    if (value != FCaption) {
        FCaption = value;
        update();
    }
}

void TGradPanel::setAlignment(TAlignment value)
{
    if (value != FAlignment) {
        FAlignment = value;
        update();
    }
}

void TGradPanel::setBevelInner(TBevelCut value)
{
    if (value != FBevelInner) {
        FBevelInner = value;
        update();
    }
}

void TGradPanel::setBevelOuter(TBevelCut value)
{
    if (value != FBevelOuter) {
        FBevelOuter = value;
        update();
    }
}

void TGradPanel::setBevelWidth(int value)
{
    value = std::max(value, 1);
    if (value != FBevelWidth) {
        FBevelWidth = value;
        update();
    }
}

const QImage& TGradPanel::Paint()
{
    const QSize size(std::max(width(), 1), std::max(height(), 1));
    if (OffscreenBitmap.size() != size) {
        OffscreenBitmap = QImage(size, QImage::Format_RGB32);
        // Pixels no fill reaches keep what the previous paint left; a new
        // bitmap starts black rather than with undefined memory.
        OffscreenBitmap.fill(Qt::black);
    }

    Gradient g{};
    g.r0 = int(FBeginColor & 0xff);
    g.g0 = int(FBeginColor >> 8 & 0xff);
    g.b0 = int(FBeginColor >> 16 & 0xff);
    g.dr = int(FEndColor & 0xff) - g.r0;
    g.dg = int(FEndColor >> 8 & 0xff) - g.g0;
    g.db = int(FEndColor >> 16 & 0xff) - g.b0;

    switch (FGradientStyle) {
    case TGradientStyle::gsHorizontal: FillHorizontal(g); break;
    case TGradientStyle::gsVertical: FillVertical(g); break;
    case TGradientStyle::gsVerticalCenter: FillVerticalCenter(g); break;
    case TGradientStyle::gsHorizontalCenter: FillHorizontalCenter(g); break;
    case TGradientStyle::gsElliptic: FillElliptic(g); break;
    case TGradientStyle::gsRectangle: FillRectangle(g); break;
    }
    DrawCaption();
    DrawBevels();
    return OffscreenBitmap;
}

void TGradPanel::paintEvent(QPaintEvent*)
{
    Paint();
    QPainter painter(this);
    painter.drawImage(0, 0, OffscreenBitmap);
}

void TGradPanel::fillRect(int left, int top, int right, int bottom, QRgb colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, OffscreenBitmap.width());
    bottom = std::min(bottom, OffscreenBitmap.height());
    if (left >= right)
        return;
    uchar* bits = OffscreenBitmap.bits();
    const qsizetype stride = OffscreenBitmap.bytesPerLine();
    for (int y = top; y < bottom; ++y)
        fillRun(reinterpret_cast<QRgb*>(bits + y * stride), left, right, colour);
}

// The styles whose bands all run over the full height give every row the
// same pixels: they paint the first row and copy it down, which costs one
// pass over the bitmap instead of one per band.
void TGradPanel::copyFirstRowDown()
{
    uchar* bits = OffscreenBitmap.bits();
    const qsizetype stride = OffscreenBitmap.bytesPerLine();
    const std::size_t rowBytes = std::size_t(OffscreenBitmap.width()) * sizeof(QRgb);
    for (int y = 1; y < OffscreenBitmap.height(); ++y)
        std::memcpy(bits + y * stride, bits, rowBytes);
}

void TGradPanel::FillHorizontal(const Gradient& g)
{
    const int w = OffscreenBitmap.width();
    for (int k = 0; k <= 255; ++k)
        fillRect(MulDiv(k, w, 256), 0, MulDiv(k + 1, w, 256), 1, g.step(k, 255));
    copyFirstRowDown();
}

void TGradPanel::FillVertical(const Gradient& g)
{
    const int w = OffscreenBitmap.width();
    const int h = OffscreenBitmap.height();
    for (int k = 0; k <= 255; ++k)
        fillRect(0, MulDiv(k, h, 256), w, MulDiv(k + 1, h, 256), g.step(k, 255));
}

// Row k from the top, then its mirror at the same distance from the bottom
// (row H - 1 - k), so the lower half mirrors the upper half. With H below 2
// every band has a divisor of 0 and is empty.
void TGradPanel::FillVerticalCenter(const Gradient& g)
{
    const int w = OffscreenBitmap.width();
    const int h = OffscreenBitmap.height();
    const int n = h / 2;
    for (int k = 0; k <= n; ++k) {
        const QRgb colour = g.step(k, n);
        fillRect(0, MulDiv(k, n, n), w, MulDiv(k + 1, n, n), colour);
        const int a = h - MulDiv(k + 1, n, n);
        const int b = h - MulDiv(k, n, n);
        fillRect(0, std::min(a, b), w, std::max(a, b), colour);
    }
}

void TGradPanel::FillHorizontalCenter(const Gradient& g)
{
    const int w = OffscreenBitmap.width();
    const int n = w / 2;
    if (n == 0)
        return;  // every band is empty; the rows keep what they held
    for (int k = 0; k <= n; ++k) {
        const QRgb colour = g.step(k, n);
        fillRect(MulDiv(k, n, n), 0, MulDiv(k + 1, n, n), 1, colour);
        const int a = w - MulDiv(k + 1, n, n);
        const int b = w - MulDiv(k, n, n);
        fillRect(std::min(a, b), 0, std::max(a, b), 1, colour);
    }
    copyFirstRowDown();
}

namespace {

// The largest r with r * r <= n, for n >= 0.
std::int64_t integerSqrt(std::int64_t n)
{
    auto r = std::int64_t(std::sqrt(double(n)));
    while (r > 0 && r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// n / d rounded toward minus infinity, for d > 0.
std::int64_t floorDiv(std::int64_t n, std::int64_t d)
{
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

} // namespace

// 156 filled ellipses, each inscribed in a box that shrinks by DX and DY on
// every side before it is drawn, its edges truncated toward zero. A pixel is
// inside when its centre lies within the ellipse or on its outline. The last
// boxes have no size or are inverted, and paint nothing.
//
// The test is exact, in integers: with the box [l, r) x [t, b), A = r - l,
// B = b - t, U = 2x + 1 - (l + r) and V = 2y + 1 - (t + b) (twice the centre's
// offsets), pixel (x, y) is inside when U^2 B^2 + V^2 A^2 <= A^2 B^2. A row's
// span is then |U| <= sqrt(A^2 (B^2 - V^2) / B^2), rounded down.
void TGradPanel::FillElliptic(const Gradient& g)
{
    const int w = OffscreenBitmap.width();
    const int h = OffscreenBitmap.height();
    constexpr int steps = 156;
    struct Ellipse {
        std::int64_t sumX, sumY, a, b;  // l + r, t + b, A, B
        int top, bottom;
    };
    Ellipse ellipses[steps];
    QRgb colours[steps];
    double left = -0.25 * w, top = -0.25 * h, right = 1.25 * w, bottom = 1.25 * h;
    const double dx = 0.75 * w / 155, dy = 0.75 * h / 155;
    for (int k = 0; k < steps; ++k) {
        left += dx;
        top += dy;
        right -= dx;
        bottom -= dy;
        const int l = int(left), t = int(top), r = int(right), b = int(bottom);
        Ellipse& e = ellipses[k];
        e = {std::int64_t(l) + r, std::int64_t(t) + b, std::int64_t(r) - l, std::int64_t(b) - t, t, b};
        if (r <= l || b <= t)
            e.top = e.bottom = 0;
        colours[k] = g.step(k, 155);
    }
    uchar* bits = OffscreenBitmap.bits();
    const qsizetype stride = OffscreenBitmap.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        paintRowLastWins(row, w, steps, colours, [&](int k) {
            const Ellipse& e = ellipses[k];
            if (y < e.top || y >= e.bottom)
                return Span{};
            const std::int64_t v = 2 * std::int64_t(y) + 1 - e.sumY;
            // A^2 (B^2 - V^2) / B^2 = A^2 - A^2 V^2 / B^2; 128 bits for the
            // products, which pass 64 bits on panels wider than about 30,000.
            using Wide = __int128;
            const Wide aa = Wide(e.a) * e.a;
            const Wide limit = aa - (aa * v * v + Wide(e.b) * e.b - 1) / (Wide(e.b) * e.b);
            if (limit < 0)
                return Span{};
            const std::int64_t u = integerSqrt(std::int64_t(limit));
            // |2x + 1 - sumX| <= u
            return Span{int(floorDiv(e.sumX - 1 - u + 1, 2)), int(floorDiv(e.sumX - 1 + u, 2)) + 1};
        });
    }
}

// 256 filled rectangles, each shrunk by DX and DY on every side before it is
// drawn, edges truncated toward zero; the inverted last one paints nothing.
void TGradPanel::FillRectangle(const Gradient& g)
{
    const int w = OffscreenBitmap.width();
    const int h = OffscreenBitmap.height();
    constexpr int steps = 256;
    struct Box {
        int left, top, right, bottom;  // right and bottom edges excluded
    };
    Box rects[steps];
    QRgb colours[steps];
    double left = 0, top = 0, right = w, bottom = h;
    const double dx = 0.5 * w / 255, dy = 0.5 * h / 255;
    for (int k = 0; k < steps; ++k) {
        left += dx;
        top += dy;
        right -= dx;
        bottom -= dy;
        rects[k] = {int(left), int(top), int(right), int(bottom)};
        colours[k] = g.step(k, 255);
    }
    uchar* bits = OffscreenBitmap.bits();
    const qsizetype stride = OffscreenBitmap.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        paintRowLastWins(row, w, steps, colours, [&](int k) {
            const Box& r = rects[k];
            if (y < r.top || y >= r.bottom)
                return Span{};
            return Span{r.left, r.right};
        });
    }
}

void TGradPanel::DrawCaption()
{
    if (FCaption.isEmpty())
        return;
    const int w = OffscreenBitmap.width();
    const int h = OffscreenBitmap.height();
    QPainter painter(&OffscreenBitmap);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(FCaption);
    const int inset = (FBevelInner != TBevelCut::bvNone ? FBevelWidth : 0)
                      + (FBevelOuter != TBevelCut::bvNone ? FBevelWidth : 0);
    const int y = (h - metrics.height()) / 2;
    int x = 0;
    switch (FAlignment) {
    case TAlignment::taCenter: x = (w - textWidth) / 2; break;
    case TAlignment::taLeftJustify: x = inset; break;
    case TAlignment::taRightJustify: x = w - textWidth - inset; break;
    }
    painter.drawText(x, y + metrics.ascent(), FCaption);
}

void TGradPanel::lineTo(int x0, int y0, int x1, int y1, QRgb colour)
{
    const int w = OffscreenBitmap.width();
    const int h = OffscreenBitmap.height();
    const int sx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
    const int sy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    for (int x = x0, y = y0; x != x1 || y != y1; x += sx, y += sy) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            reinterpret_cast<QRgb*>(OffscreenBitmap.scanLine(y))[x] = colour;
    }
}

// One ring as one connected path: up the left side, along the top, down the
// right side, back along the bottom. Each line leaves out its end point, so
// the bottom-left corner keeps the top-left colour and the top-right corner
// takes the bottom-right colour.
void TGradPanel::drawRing(int o, int right, int bottom, QRgb topLeft, QRgb bottomRight)
{
    lineTo(o, bottom, o, o, topLeft);
    lineTo(o, o, right, o, topLeft);
    lineTo(right, o, right, bottom, bottomRight);
    lineTo(right, bottom, o, bottom, bottomRight);
}

void TGradPanel::DrawBevels()
{
    const QRgb highlight = toRgb(palette().color(QPalette::Light));
    const QRgb shadow = toRgb(palette().color(QPalette::Dark));
    auto colours = [&](TBevelCut cut) {
        return cut == TBevelCut::bvRaised ? std::pair{highlight, shadow} : std::pair{shadow, highlight};
    };
    int b = OffscreenBitmap.height() - 1;
    int r = OffscreenBitmap.width() - 1;
    if (FBevelOuter != TBevelCut::bvNone) {
        const auto [tl, br] = colours(FBevelOuter);
        for (int i = 0; i < FBevelWidth; ++i)
            drawRing(i, r - i, b - i, tl, br);
    }
    if (FBevelInner != TBevelCut::bvNone) {
        const auto [tl, br] = colours(FBevelInner);
        int offset = 0;
        if (FBevelOuter != TBevelCut::bvNone) {
            b -= FBevelWidth;
            r -= FBevelWidth;
            offset = FBevelWidth;
        }
        for (int i = 0; i < FBevelWidth; ++i)
            drawRing(offset + i, r - i, b - i, tl, br);
    }
}

} // namespace kestrin
