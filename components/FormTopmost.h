#pragma once

#include <QObject>

class QAction;
class QToolButton;
class QWidget;

namespace kestrin {

class CaptionButtons;

// The always-on-top button: switches a window between staying above all other
// windows and behaving normally. Its menu entry "Always on &top" does the same.
// Every change of the state raises OnTopmostChanged, whether it came from the
// button, the menu entry or SetTopmost.
class FormTopmost : public QObject {
    Q_OBJECT
public:
    FormTopmost(QWidget* form, CaptionButtons& home);

    bool Topmost() const { return topmost; }
    void SetTopmost(bool on);

    static constexpr int BtnOrder = 1;
    QToolButton* button() const { return btn; }
    QAction* menuEntry() const { return entry; }

signals:
    void OnTopmostChanged(QObject* sender, bool topmost);

private:
    void toggle();
    void apply();

    QWidget* form;
    QToolButton* btn;
    QAction* entry;
    bool topmost = false;
};

} // namespace kestrin
