// Pixel tests of the gradient panel. Every expected colour is worked out here
// from the drawing rules (band edges, step colours, nested boxes), never by
// asking the panel, and compared with what a real paint puts on screen.
#include "components/GradPanel.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using namespace kestrin;

Q_DECLARE_METATYPE(kestrin::TGradientStyle)

// Checks one pixel of many; the message is built only when the check fails.
#define CHECK_PIXEL(condition, message) \
    do { \
        if (!(condition)) \
            QFAIL(message); \
    } while (false)

namespace {

constexpr TColor kBegin = RGBColor(10, 200, 30);
constexpr TColor kEnd = RGBColor(250, 20, 131);

int refMulDiv(int a, int b, int d)
{
    if (d == 0)
        return -1;
    return int(std::lround(double(a) * b / d));  // halves away from zero
}

QRgb rgbOf(TColor c)
{
    return qRgb(int(c & 0xff), int(c >> 8 & 0xff), int(c >> 16 & 0xff));
}

QRgb stepColour(int k, int n, TColor begin, TColor end)
{
    auto channel = [&](int shift) {
        const int b = int(begin >> shift & 0xff), e = int(end >> shift & 0xff);
        return b + refMulDiv(k, e - b, n);
    };
    return qRgb(channel(0), channel(8), channel(16));
}

QString hex(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

QImage shot(TGradPanel& panel)
{
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A panel without bevels, so the edges show the gradient itself.
struct Bare {
    TGradPanel panel;
    Bare(int w, int h, TColor begin, TColor end, TGradientStyle style)
    {
        panel.setBevelOuter(TBevelCut::bvNone);
        panel.resize(w, h);
        panel.setBeginColor(begin);
        panel.setEndColor(end);
        panel.setGradientStyle(style);
    }
};

// Fills the panel with one colour through a vertical gradient of equal
// colours, so pixels that a later style does not reach are known.
void prePaint(TGradPanel& panel, TColor colour)
{
    const TColor b = panel.BeginColor(), e = panel.EndColor();
    const TGradientStyle s = panel.GradientStyle();
    panel.setBeginColor(colour);
    panel.setEndColor(colour);
    panel.setGradientStyle(TGradientStyle::gsVertical);
    shot(panel);
    panel.setBeginColor(b);
    panel.setEndColor(e);
    panel.setGradientStyle(s);
}

// The band of a band style that covers position p: bands k = 0..255 run from
// MulDiv(k, size, 256) to MulDiv(k + 1, size, 256), empty ones painting nothing.
int bandAt(int p, int size)
{
    int found = -1;
    for (int k = 0; k <= 255; ++k) {
        if (refMulDiv(k, size, 256) <= p && p < refMulDiv(k + 1, size, 256)) {
            if (found != -1)
                return -2;  // two bands claiming one pixel is a fault of the rule itself
            found = k;
        }
    }
    return found;
}

// The boxes of a nested style, each one shrunk by (dx, dy) on every side
// before it is used, the edges truncated toward zero.
struct Box {
    int l, t, r, b;
};
std::vector<Box> nestedBoxes(double l, double t, double r, double b, double dx, double dy, int count)
{
    std::vector<Box> out;
    for (int k = 0; k < count; ++k) {
        l += dx;
        t += dy;
        r -= dx;
        b -= dy;
        out.push_back({int(std::trunc(l)), int(std::trunc(t)), int(std::trunc(r)), int(std::trunc(b))});
    }
    return out;
}

enum class Cover { Inside, Outside, Unsure };

// Whether the centre of pixel (x, y) lies in the ellipse inscribed in box,
// judged only when points a third of a pixel around the centre agree; where
// the outline passes closer, any reasonable rasterisation may go either way.
Cover ellipseCover(const Box& box, int x, int y)
{
    if (box.r < box.l || box.b < box.t) {
        // An inverted box may paint a little or nothing around its place.
        const bool near = x >= box.r - 1 && x <= box.l + 1 && y >= box.b - 1 && y <= box.t + 1;
        return near ? Cover::Unsure : Cover::Outside;
    }
    const double cx = (box.l + box.r) / 2.0, cy = (box.t + box.b) / 2.0;
    const double a = (box.r - box.l) / 2.0, b = (box.b - box.t) / 2.0;
    if (a <= 0 || b <= 0)
        return Cover::Outside;
    int inside = 0;
    const double m = 1.0 / 3;
    const double pts[5][2] = {{0.5, 0.5}, {0.5 - m, 0.5 - m}, {0.5 + m, 0.5 - m}, {0.5 - m, 0.5 + m}, {0.5 + m, 0.5 + m}};
    for (const auto& p : pts) {
        const double u = (x + p[0] - cx) / a, v = (y + p[1] - cy) / b;
        inside += u * u + v * v < 1.0;
    }
    return inside == 5 ? Cover::Inside : inside == 0 ? Cover::Outside : Cover::Unsure;
}

} // namespace

class TestGradPanel : public QObject {
    Q_OBJECT
private slots:
    void mulDivRoundsHalvesAwayFromZero();
    void constructionDefaults();
    void bandStyles_data();
    void bandStyles();
    void centreStyles_data();
    void centreStyles();
    void centreStylesOnTinyPanelsFillNothing();
    void equalColoursGiveUniformSurface_data();
    void equalColoursGiveUniformSurface();
    void ellipticNestsFromBeginToEnd_data();
    void ellipticNestsFromBeginToEnd();
    void ellipticFollowsThePixelCentreRule_data();
    void ellipticFollowsThePixelCentreRule();
    void rectangleNestsAndLeavesItsRim_data();
    void rectangleNestsAndLeavesItsRim();
    void captionPlacement_data();
    void captionPlacement();
    void bevelCorners_data();
    void bevelCorners();
    void settersRepaintOnlyOnChange();
};

void TestGradPanel::mulDivRoundsHalvesAwayFromZero()
{
    struct Case {
        int a, b, d, expected;
    };
    const Case cases[] = {
        {1, 1, 2, 1},      {-1, 1, 2, -1},  {3, 1, 2, 2},    {-3, 1, 2, -2},  {3, -1, -2, 2},
        {7, 3, -2, -11},   {1, 1, 3, 0},    {2, 1, 3, 1},    {5, 7, 0, -1},   {0, 9, 0, -1},
        {255, 255, 255, 255}, {128, -255, 255, -128},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
        {INT_MAX, 2, 1, -1},                   // a result beyond 32 bits
        // The extremes: doubling INT_MIN * INT_MIN for the rounding needs 65 bits.
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},  {INT_MIN, INT_MIN, INT_MAX, -1},
        {INT_MIN, INT_MIN, -INT_MAX, -1},      {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN},  {INT_MAX, INT_MAX, INT_MIN, -2147483646},
        {INT_MIN, -1, 2, 1073741824},          {INT_MIN, 1, -1, -1},
        {INT_MIN, 1, 1, INT_MIN},              {INT_MAX, 1, 2, 1073741824},
        {-INT_MAX, 1, 2, -1073741824},         {INT_MIN, -1, -2, -1073741824},
    };
    for (const Case& c : cases)
        QVERIFY2(MulDiv(c.a, c.b, c.d) == c.expected,
                 qPrintable(QStringLiteral("MulDiv(%1, %2, %3) = %4").arg(c.a).arg(c.b).arg(c.d).arg(MulDiv(c.a, c.b, c.d))));
}

void TestGradPanel::constructionDefaults()
{
    TGradPanel panel;
    QCOMPARE(panel.BeginColor(), RGBColor(0, 128, 128));
    QCOMPARE(panel.EndColor(), RGBColor(0, 128, 0));
    QCOMPARE(panel.GradientStyle(), TGradientStyle::gsVertical);
    QCOMPARE(panel.Alignment(), TAlignment::taCenter);
    QCOMPARE(panel.BevelOuter(), TBevelCut::bvRaised);
    QCOMPARE(panel.BevelInner(), TBevelCut::bvNone);
    QCOMPARE(panel.BevelWidth(), 1);
}

void TestGradPanel::bandStyles_data()
{
    QTest::addColumn<TGradientStyle>("style");
    QTest::addColumn<int>("length");  // along the gradient
    QTest::addColumn<int>("across");
    const int lengths[] = {1, 2, 100, 255, 256, 257, 510, 513, 1021};
    for (int len : lengths) {
        QTest::addRow("horizontal %dx3", len) << TGradientStyle::gsHorizontal << len << 3;
        QTest::addRow("vertical 3x%d", len) << TGradientStyle::gsVertical << len << 3;
    }
}

// Every position along the gradient shows the colour of the one band that
// covers it: the narrow panels have empty bands, and the last band ends at
// the far edge.
void TestGradPanel::bandStyles()
{
    QFETCH(TGradientStyle, style);
    QFETCH(int, length);
    QFETCH(int, across);
    const bool horizontal = style == TGradientStyle::gsHorizontal;
    Bare b(horizontal ? length : across, horizontal ? across : length, kBegin, kEnd, style);
    const QImage img = shot(b.panel);
    for (int p = 0; p < length; ++p) {
        const int k = bandAt(p, length);
        QVERIFY2(k >= 0, "the band rule leaves a pixel uncovered");
        const QRgb want = stepColour(k, 255, kBegin, kEnd);
        for (int q = 0; q < across; ++q) {
            const QRgb got = horizontal ? img.pixel(p, q) : img.pixel(q, p);
            CHECK_PIXEL(got == want, qPrintable(QStringLiteral("at %1,%2: %3, want band %4 %5")
                                                 .arg(p).arg(q).arg(hex(got)).arg(k).arg(hex(want))));
        }
    }
    if (length >= 256) {
        QCOMPARE(hex(img.pixel(0, 0)), hex(rgbOf(kBegin)));
        QCOMPARE(hex(horizontal ? img.pixel(length - 1, 0) : img.pixel(0, length - 1)), hex(rgbOf(kEnd)));
    }
}

void TestGradPanel::centreStyles_data()
{
    QTest::addColumn<TGradientStyle>("style");
    QTest::addColumn<int>("length");
    for (int len : {2, 3, 4, 5, 10, 11, 330, 457}) {
        QTest::addRow("vertical centre 7x%d", len) << TGradientStyle::gsVerticalCenter << len;
        QTest::addRow("horizontal centre %dx7", len) << TGradientStyle::gsHorizontalCenter << len;
    }
}

// Row k and its mirror row (length - 1 - k) carry step k of N = length / 2;
// row N ends with the end colour, and for an even length so does row N - 1,
// painted last as the mirror of row N.
void TestGradPanel::centreStyles()
{
    QFETCH(TGradientStyle, style);
    QFETCH(int, length);
    const bool vertical = style == TGradientStyle::gsVerticalCenter;
    Bare b(vertical ? 7 : length, vertical ? length : 7, kBegin, kEnd, style);
    const QImage img = shot(b.panel);
    auto at = [&](int p) { return vertical ? img.pixel(3, p) : img.pixel(p, 3); };
    const int n = length / 2;
    QCOMPARE(hex(at(n)), hex(rgbOf(kEnd)));
    if (length % 2 == 0)
        QCOMPARE(hex(at(n - 1)), hex(rgbOf(kEnd)));
    const int lastPlain = length % 2 == 0 ? n - 2 : n - 1;
    if (length >= 3)
        QCOMPARE(hex(at(0)), hex(rgbOf(kBegin)));
    for (int k = 0; k <= lastPlain; ++k) {
        QCOMPARE(hex(at(k)), hex(stepColour(k, n, kBegin, kEnd)));
        QCOMPARE(hex(at(length - 1 - k)), hex(stepColour(k, n, kBegin, kEnd)));
    }
    // The whole band is one colour across the panel.
    for (int q = 0; q < 7; ++q)
        QCOMPARE(vertical ? img.pixel(q, n) : img.pixel(n, q), rgbOf(kEnd));
}

void TestGradPanel::centreStylesOnTinyPanelsFillNothing()
{
    const TColor before = RGBColor(1, 2, 3);
    struct Case {
        TGradientStyle style;
        int w, h;
    };
    for (const Case& c : {Case{TGradientStyle::gsVerticalCenter, 9, 1}, Case{TGradientStyle::gsHorizontalCenter, 1, 9},
                          Case{TGradientStyle::gsVerticalCenter, 1, 1}}) {
        Bare b(c.w, c.h, kBegin, kEnd, c.style);
        prePaint(b.panel, before);
        const QImage img = shot(b.panel);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                QCOMPARE(hex(img.pixel(x, y)), hex(rgbOf(before)));
    }
}

void TestGradPanel::equalColoursGiveUniformSurface_data()
{
    QTest::addColumn<TGradientStyle>("style");
    QTest::addColumn<QSize>("size");
    const std::pair<const char*, TGradientStyle> styles[] = {
        {"horizontal", TGradientStyle::gsHorizontal},         {"vertical", TGradientStyle::gsVertical},
        {"vertical centre", TGradientStyle::gsVerticalCenter}, {"horizontal centre", TGradientStyle::gsHorizontalCenter},
        {"elliptic", TGradientStyle::gsElliptic},             {"rectangle", TGradientStyle::gsRectangle},
    };
    for (const auto& [name, style] : styles) {
        QTest::addRow("%s 457x330", name) << style << QSize(457, 330);
        QTest::addRow("%s 37x6", name) << style << QSize(37, 6);
    }
}

// Equal begin and end colours give one colour everywhere. The begin colour
// carries a system-colour flag in its highest byte, which the panel ignores.
void TestGradPanel::equalColoursGiveUniformSurface()
{
    QFETCH(TGradientStyle, style);
    QFETCH(QSize, size);
    const TColor colour = RGBColor(200, 100, 50);
    Bare b(size.width(), size.height(), colour | 0x80000000u, colour, style);
    // The rectangle style leaves its rim as the previous paint left it.
    prePaint(b.panel, colour);
    const QImage img = shot(b.panel);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            CHECK_PIXEL(img.pixel(x, y) == rgbOf(colour), qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
}

void TestGradPanel::ellipticNestsFromBeginToEnd_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("457x330") << QSize(457, 330);
    QTest::newRow("200x101") << QSize(200, 101);
    QTest::newRow("31x17") << QSize(31, 17);
    QTest::newRow("3x2") << QSize(3, 2);
}

// 156 ellipses, each inscribed in a box shrunk by 0.75 W / 155 and 0.75 H / 155
// per side from -0.25 W, -0.25 H, 1.25 W, 1.25 H; a pixel shows the colour of
// the last ellipse that contains it. Where an outline passes close to a pixel
// either side of it is accepted.
void TestGradPanel::ellipticNestsFromBeginToEnd()
{
    QFETCH(QSize, size);
    const int w = size.width(), h = size.height();
    const TColor before = RGBColor(1, 2, 3);
    Bare b(w, h, kBegin, kEnd, TGradientStyle::gsElliptic);
    prePaint(b.panel, before);
    const QImage img = shot(b.panel);
    const auto boxes = nestedBoxes(-0.25 * w, -0.25 * h, 1.25 * w, 1.25 * h, 0.75 * w / 155, 0.75 * h / 155, 156);
    int exact = 0, total = 0;
    for (int y = 0; y < h; y += (h > 50 ? 3 : 1)) {
        for (int x = 0; x < w; x += (w > 50 ? 3 : 1)) {
            ++total;
            // Walking down from the last ellipse: the first one surely
            // containing the pixel decides, unless one after it might.
            std::vector<QRgb> accepted;
            bool decided = false;
            for (int k = 155; k >= 0 && !decided; --k) {
                const Cover c = ellipseCover(boxes[k], x, y);
                if (c != Cover::Outside)
                    accepted.push_back(stepColour(k, 155, kBegin, kEnd));
                decided = c == Cover::Inside;
            }
            if (!decided)
                accepted.push_back(rgbOf(before));
            exact += accepted.size() == 1;
            const QRgb got = img.pixel(x, y);
            if (std::find(accepted.begin(), accepted.end(), got) == accepted.end()) {
                QStringList wants;
                for (QRgb a : accepted)
                    wants << hex(a);
                QFAIL(qPrintable(QStringLiteral("at %1,%2: %3, want one of %4").arg(x).arg(y).arg(hex(got), wants.join(' '))));
            }
        }
    }
    if (w >= 400)
        QVERIFY2(exact * 2 > total, "too few pixels were judged exactly");
}

void TestGradPanel::ellipticFollowsThePixelCentreRule_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("100x101") << QSize(100, 101);
    QTest::newRow("101x100") << QSize(101, 100);
    QTest::newRow("511x37") << QSize(511, 37);
    QTest::newRow("457x330") << QSize(457, 330);
}

// Every pixel exactly: it shows the colour of the last ellipse whose inside
// or outline holds the pixel's centre (x + 0.5, y + 0.5), judged in integers
// as (2x + 1 - l - r)^2 (b - t)^2 + (2y + 1 - t - b)^2 (r - l)^2 <=
// (r - l)^2 (b - t)^2; boxes without size hold no centre.
void TestGradPanel::ellipticFollowsThePixelCentreRule()
{
    QFETCH(QSize, size);
    const int w = size.width(), h = size.height();
    const TColor before = RGBColor(1, 2, 3);
    Bare b(w, h, kBegin, kEnd, TGradientStyle::gsElliptic);
    prePaint(b.panel, before);
    const QImage img = shot(b.panel);
    const auto boxes = nestedBoxes(-0.25 * w, -0.25 * h, 1.25 * w, 1.25 * h, 0.75 * w / 155, 0.75 * h / 155, 156);
    auto holds = [](const Box& box, int x, int y) {
        if (box.r <= box.l || box.b <= box.t)
            return false;
        using Wide = __int128;
        const Wide u = 2 * x + 1 - box.l - box.r, v = 2 * y + 1 - box.t - box.b;
        const Wide a = box.r - box.l, bb = box.b - box.t;
        return u * u * bb * bb + v * v * a * a <= a * a * bb * bb;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            QRgb want = rgbOf(before);
            for (int k = 155; k >= 0; --k) {
                if (holds(boxes[k], x, y)) {
                    want = stepColour(k, 155, kBegin, kEnd);
                    break;
                }
            }
            const QRgb got = img.pixel(x, y);
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("at %1,%2: %3, want %4").arg(x).arg(y).arg(hex(got), hex(want))));
        }
    }
}

void TestGradPanel::rectangleNestsAndLeavesItsRim_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("457x330") << QSize(457, 330);
    QTest::newRow("510x509") << QSize(510, 509);
    QTest::newRow("1100x1021") << QSize(1100, 1021);
    QTest::newRow("5x4") << QSize(5, 4);
    QTest::newRow("1x1") << QSize(1, 1);
}

// 256 rectangles shrunk by 0.5 W / 255 and 0.5 H / 255 per side before each
// fill; pixels outside the first keep what the previous paint left.
void TestGradPanel::rectangleNestsAndLeavesItsRim()
{
    QFETCH(QSize, size);
    const int w = size.width(), h = size.height();
    const TColor before = RGBColor(1, 2, 3);
    Bare b(w, h, kBegin, kEnd, TGradientStyle::gsRectangle);
    prePaint(b.panel, before);
    const QImage img = shot(b.panel);
    const auto boxes = nestedBoxes(0, 0, w, h, 0.5 * w / 255, 0.5 * h / 255, 256);
    const int stride = w * h > 300000 ? 3 : 1;
    for (int y = 0; y < h; y += stride) {
        for (int x = 0; x < w; x += stride) {
            QRgb want = rgbOf(before);
            for (int k = 255; k >= 0; --k) {
                const Box& r = boxes[k];
                if (x >= r.l && x < r.r && y >= r.t && y < r.b) {
                    want = stepColour(k, 255, kBegin, kEnd);
                    break;
                }
            }
            CHECK_PIXEL(img.pixel(x, y) == want, qPrintable(QStringLiteral("at %1,%2: %3, want %4")
                                                              .arg(x).arg(y).arg(hex(img.pixel(x, y))).arg(hex(want))));
        }
    }
    // The margins the first rectangle leaves: about W / 510 columns a side.
    if (w >= 1020)
        QCOMPARE(hex(img.pixel(0, h / 2)), hex(rgbOf(before)));
    if (w >= 4 && w < 510)
        QCOMPARE(hex(img.pixel(w - 1, h / 2)), hex(rgbOf(before)));  // the right-most column
}

void TestGradPanel::captionPlacement_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bevels");  // 0 none, 1 outer only, 2 outer and inner
    const QString text = QStringLiteral("Kestrin Wg");
    QTest::newRow("centred") << int(TAlignment::taCenter) << text << QSize(200, 41) << 2;
    QTest::newRow("centred, odd sizes") << int(TAlignment::taCenter) << text << QSize(201, 40) << 0;
    QTest::newRow("left, inset two bevels") << int(TAlignment::taLeftJustify) << text << QSize(200, 41) << 2;
    QTest::newRow("left, inset one bevel") << int(TAlignment::taLeftJustify) << text << QSize(200, 41) << 1;
    QTest::newRow("right, inset two bevels") << int(TAlignment::taRightJustify) << text << QSize(200, 41) << 2;
    QTest::newRow("right, no bevel") << int(TAlignment::taRightJustify) << text << QSize(200, 41) << 0;
    QTest::newRow("centred, wider than the panel") << int(TAlignment::taCenter) << QStringLiteral("A caption much wider than this") << QSize(60, 30) << 0;
}

// The caption sits at y = (H - text height) / 2 and at x by alignment:
// centred (W - text width) / 2 without inset, left at the inset, right at
// W - text width - inset, the inset being BevelWidth per bevel present.
// The panel's interior must equal the same text drawn at that place.
void TestGradPanel::captionPlacement()
{
    QFETCH(int, alignment);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(int, bevels);
    const int bevelWidth = 3;
    const int w = size.width(), h = size.height();
    Bare b(w, h, RGBColor(0, 0, 0), RGBColor(0, 0, 0), TGradientStyle::gsVertical);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    b.panel.setFont(font);
    QPalette pal = b.panel.palette();
    pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
    b.panel.setPalette(pal);
    b.panel.setBevelWidth(bevelWidth);
    b.panel.setBevelOuter(bevels >= 1 ? TBevelCut::bvRaised : TBevelCut::bvNone);
    b.panel.setBevelInner(bevels >= 2 ? TBevelCut::bvLowered : TBevelCut::bvNone);
    b.panel.setAlignment(TAlignment(alignment));
    b.panel.setCaption(caption);
    const QImage img = shot(b.panel);

    const QFontMetrics fm(font);
    const int inset = bevels * bevelWidth;
    const int tw = fm.horizontalAdvance(caption);
    int x = (w - tw) / 2;
    if (TAlignment(alignment) == TAlignment::taLeftJustify)
        x = inset;
    else if (TAlignment(alignment) == TAlignment::taRightJustify)
        x = w - tw - inset;
    const int y = (h - fm.height()) / 2;

    QImage want(w, h, QImage::Format_RGB32);
    want.fill(Qt::black);
    {
        QPainter p(&want);
        p.setFont(font);
        p.setPen(QColor(255, 255, 0));
        p.drawText(x, y + fm.ascent(), caption);
    }
    int lit = 0;
    for (int py = inset; py < h - inset; ++py)
        for (int px = inset; px < w - inset; ++px) {
            CHECK_PIXEL(img.pixel(px, py) == want.pixel(px, py),
                     qPrintable(QStringLiteral("at %1,%2 (caption at %3,%4)").arg(px).arg(py).arg(x).arg(y)));
            lit += qRed(want.pixel(px, py)) > 0;
        }
    QVERIFY(lit > 20);  // the comparison saw the text, not just background
}

void TestGradPanel::bevelCorners_data()
{
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("bevelWidth");
    QTest::addColumn<QSize>("size");
    // Each expectation: x, y, and 'H' highlight, 'S' shadow or 'G' gradient.
    QTest::addColumn<QString>("expect");
    const int none = int(TBevelCut::bvNone), low = int(TBevelCut::bvLowered), raised = int(TBevelCut::bvRaised);
    QTest::newRow("outer raised 1") << raised << none << 1 << QSize(10, 8)
                                    << "0,0H 0,7H 9,0S 9,7S 0,4H 4,0H 9,4S 4,7S 1,1G 8,6G";
    QTest::newRow("outer lowered 1") << low << none << 1 << QSize(10, 8)
                                     << "0,0S 0,7S 9,0H 9,7H 1,1G";
    QTest::newRow("outer raised 2, inner lowered") << raised << low << 2 << QSize(12, 10)
        << "0,0H 0,9H 11,0S 11,9S 1,1H 1,8H 10,1S 10,8S "
           "2,2S 2,7S 9,2H 9,7H 3,3S 3,6S 8,3H 8,6H 4,4G 7,5G";
    QTest::newRow("inner raised alone") << none << raised << 1 << QSize(6, 5)
                                        << "0,0H 0,4H 5,0S 5,4S 1,1G 4,3G";
    QTest::newRow("2x2 ring") << raised << none << 1 << QSize(2, 2) << "0,0H 0,1H 1,0S 1,1S";
    QTest::newRow("1x1 draws no line") << raised << none << 1 << QSize(1, 1) << "0,0G";
}

void TestGradPanel::bevelCorners()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, bevelWidth);
    QFETCH(QSize, size);
    QFETCH(QString, expect);
    const TColor surface = RGBColor(40, 90, 140);
    TGradPanel panel;
    panel.resize(size);
    panel.setBeginColor(surface);
    panel.setEndColor(surface);
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Light, QColor(255, 255, 250));
    pal.setColor(QPalette::Dark, QColor(128, 129, 130));
    panel.setPalette(pal);
    panel.setBevelOuter(TBevelCut(outer));
    panel.setBevelInner(TBevelCut(inner));
    panel.setBevelWidth(bevelWidth);
    const QImage img = shot(panel);
    for (const QString& item : expect.split(QLatin1Char(' '))) {
        const QStringList xy = item.chopped(1).split(QLatin1Char(','));
        const int x = xy[0].toInt(), y = xy[1].toInt();
        const QChar role = item.back();
        const QRgb want = role == QLatin1Char('H') ? qRgb(255, 255, 250)
                          : role == QLatin1Char('S') ? qRgb(128, 129, 130)
                                                     : rgbOf(surface);
        QVERIFY2(img.pixel(x, y) == want, qPrintable(QStringLiteral("at %1: %2").arg(item, hex(img.pixel(x, y)))));
    }
}

namespace {
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

void TestGradPanel::settersRepaintOnlyOnChange()
{
    TGradPanel panel;
    panel.resize(50, 40);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    PaintCounter counter;
    panel.installEventFilter(&counter);
    auto settle = [&] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const int n = counter.paints;
        counter.paints = 0;
        return n;
    };
    settle();
    panel.setBeginColor(panel.BeginColor());
    panel.setEndColor(panel.EndColor());
    panel.setGradientStyle(panel.GradientStyle());
    QCOMPARE(settle(), 0);
    panel.setBeginColor(kBegin);
    QVERIFY(settle() >= 1);
    panel.setEndColor(kEnd);
    QVERIFY(settle() >= 1);
    panel.setGradientStyle(TGradientStyle::gsElliptic);
    QVERIFY(settle() >= 1);
    // Only the low three bytes are drawn, but the stored value is kept whole.
    panel.setBeginColor(kBegin | 0xff000000u);
    QCOMPARE(panel.BeginColor(), kBegin | 0xff000000u);
}

QTEST_MAIN(TestGradPanel)
#include "test_gradpanel.moc"
