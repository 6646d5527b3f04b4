#pragma once

#include <QFrame>

namespace kestrin {

// The white panel of the main window that presents the program and its
// maker: the icon at the top-left corner and six centred one-line labels.
class PromoPanel : public QFrame {
    Q_OBJECT
public:
    explicit PromoPanel(QWidget* parent = nullptr);
};

} // namespace kestrin
