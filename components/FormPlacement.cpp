#include "components/FormPlacement.h"

#include "platform/Failure.h"
#include "store/Settings.h"

#include <QEvent>
#include <QMargins>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

namespace kestrin {

namespace {

// Values of the "ShowCmd" key, as the window's show state was last seen.
constexpr int showNormal = 1;
constexpr int showMinimized = 2;
constexpr int showMaximized = 3;

// "left,top,right,bottom", or nothing when the text is not four integers.
std::optional<QRect> parseRect(const std::string& text)
{
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return QRect(QPoint(v[0], v[1]), QPoint(v[2] - 1, v[3] - 1));
}

std::string rectText(const QRect& r)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(r.left())
        .arg(r.top())
        .arg(r.left() + r.width())
        .arg(r.top() + r.height())
        .toStdString();
}

// The screen on which enough of the window's top edge lies to grab it
// there, or none.
const QScreen* screenToGrabOn(const QRect& window)
{
    const QRect grip(window.topLeft(), QSize(std::min(window.width(), 100), 20));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->availableGeometry().intersected(grip);
        if (overlap.width() >= std::min(grip.width(), 40) && overlap.height() >= 10)
            return screen;
    }
    return nullptr;
}

// The client area moved as little as needed for the window, its frame
// included, to lie wholly in area; along a direction in which the window is
// larger than the area it stays where it is.
QRect keptInside(const QRect& client, const QMargins& frame, const QRect& area)
{
    const QRect outer = client.marginsAdded(frame);
    const auto shift = [](int low, int high, int areaLow, int areaHigh) {
        if (high - low > areaHigh - areaLow)
            return 0;
        if (high > areaHigh)
            return areaHigh - high;
        if (low < areaLow)
            return areaLow - low;
        return 0;
    };
    return client.translated(shift(outer.left(), outer.right(), area.left(), area.right()),
                             shift(outer.top(), outer.bottom(), area.top(), area.bottom()));
}

// The frame around the window's client area; none before a window manager
// has framed it.
QMargins frameMargins(const QWidget& form)
{
    const QRect frame = form.frameGeometry();
    const QRect inner = form.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

} // namespace

FormPlacement::FormPlacement(QWidget* form, QString section, FileOps& files)
    : QObject(form), form(form), section(std::move(section)), files(files)
{
    form->installEventFilter(this);
}

void FormPlacement::SaveFormPlacement()
{
    if (IniFileName.empty())
        return;
    Settings ini(SettingsFile::Program, IniFileName, section.toStdString(), files);
    const int state = form->isMaximized() ? showMaximized
                      : form->isMinimized() ? showMinimized
                                            : showNormal;
    // The client area's normal place, the same geometry the restore sets:
    // under a window manager the frame's place is known only once the window
    // is shown, so saving the frame and restoring the client area would move
    // the window by the frame's size at every opening. While maximized the
    // normal geometry is the one the window returns to.
    QRect normal = form->geometry();
    if (form->isMaximized() || form->isMinimized())
        normal = form->normalGeometry();
    if (!ini.writeAll({{Setting::PlacementFlags, Settings::integerText(0)},
                       {Setting::PlacementShowCmd, Settings::integerText(state)},
                       {Setting::PlacementPixelsPerInch, Settings::integerText(form->logicalDpiY())},
                       {Setting::PlacementMinMaxPos, "-1,-1,-1,-1"},
                       {Setting::PlacementNormPos, rectText(normal)},
                       {Setting::PlacementVisible, Settings::boolText(form->isVisible())}}))
        throw Failure(ini.writeFailureText());
}

bool FormPlacement::RestoreFormPlacement()
{
    if (IniFileName.empty())
        return false;
    const Settings ini(SettingsFile::Program, IniFileName, section.toStdString(), files);
    const std::optional<QRect> saved = parseRect(ini.readText(Setting::PlacementNormPos));
    if (!saved)
        return false;
    QRect client(saved->topLeft(), form->size());
    const QScreen* screen = screenToGrabOn(client);
    if (!screen)
        return false;
    // A place saved at another scale or on a larger screen may leave most of
    // the window off the screen: the whole of it is brought back when it fits.
    // The frame is counted once the window manager has told its size.
    client = keptInside(client, frameMargins(*form), screen->availableGeometry());
    unframedAt = frameMargins(*form).isNull() ? client : QRect();
    // setGeometry places the client area (move would place the frame, whose
    // size the window manager has not told yet).
    form->setGeometry(client);
    return true;
}

bool FormPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form && event->type() == QEvent::Show && !restored) {
        restored = true;
        RestoreFormPlacement();
    } else if (watched == form && event->type() == QEvent::Move && !unframedAt.isNull()
               && form->geometry() == unframedAt && !frameMargins(*form).isNull()) {
        // The window manager has framed the restored window where it was
        // put (on the way there it may pass other places): its frame counts
        // too, once.
        unframedAt = QRect();
        if (const QScreen* screen = screenToGrabOn(form->geometry())) {
            const QRect kept = keptInside(form->geometry(), frameMargins(*form), screen->availableGeometry());
            if (kept != form->geometry())
                form->setGeometry(kept);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrin
