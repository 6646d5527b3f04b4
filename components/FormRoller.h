#pragma once

#include <QObject>
#include <QSize>

class QAction;
class QToolButton;
class QVariant;
class QVariantAnimation;
class QWidget;

namespace kestrin {

class CaptionButtons;

// The roll-up button: folds a window up to its menu bar (keeping RemainHeight
// pixels below it) and back down, animated. Its menu entry "Roll up" does the same.
class FormRoller : public QObject {
    Q_OBJECT
public:
    FormRoller(QWidget* form, CaptionButtons& home);

    bool RollUp() const { return rolledUp; }
    void SetRollUp(bool up);

    bool Animate = true;
    int AnimateSpeed = 8;  // higher is faster
    int RemainHeight = 2;
    QString HintRollUp = QStringLiteral("Roll up");
    QString HintRollDown = QStringLiteral("Roll down");
    static constexpr int BtnOrder = 0;

    QToolButton* button() const { return btn; }
    QAction* menuEntry() const { return entry; }

private:
    void toggle();
    void animationStep(const QVariant& height);
    void applyHeight(int height);
    void finished();
    void updateLook();
    int rolledHeight() const;

    QWidget* form;
    CaptionButtons& home;
    QToolButton* btn;
    QAction* entry;
    QVariantAnimation* animation;
    bool rolledUp = false;
    int normalHeight = 0;
    QSize savedMinimum;
};

} // namespace kestrin
