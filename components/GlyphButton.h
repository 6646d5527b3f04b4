#pragma once

#include <QPixmap>
#include <QPushButton>

namespace kestrin {

// A push button with a picture at its left edge and the caption centred in the
// rest of the button, like the OK buttons of older dialogs.
class GlyphButton : public QPushButton {
    Q_OBJECT

public:
    GlyphButton(const QString& caption, QPixmap glyph, QWidget* parent = nullptr);

    // The green check mark of an OK button.
    static QPixmap checkMark();

    static constexpr int kGlyphLeft = 2;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap glyph;
};

} // namespace kestrin
